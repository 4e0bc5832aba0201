/*
 * Gives each rendering and particle component type its name in a registry. The component headers
 * are included because Register is instantiated here for each type.
 */
#include "platform/engine/render/RenderComponents.h"

#include "platform/engine/TypeBuilder.h"
#include "platform/engine/particles/ParticleSystem.h"
#include "platform/engine/particles/ParticleSystemRenderer.h"
#include "platform/engine/render/Camera.h"
#include "platform/engine/render/FullScreenPass.h"
#include "platform/engine/render/Light.h"
#include "platform/engine/render/LineRenderer.h"
#include "platform/engine/render/MeshFilter.h"
#include "platform/engine/render/ModelInstance.h"
#include "platform/engine/render/MeshRenderer.h"
#include "platform/engine/render/SkinnedMeshRenderer.h"
#include "platform/engine/render/SpriteRenderer.h"

namespace engine {

// The string is the name documents use for the type, so changing one breaks documents that hold
// the old name. A new component needs its header above and a line here before documents can name
// it.
void RegisterRenderComponents(TypeRegistry& registry) {
    registry.Register<Renderer>("Renderer");
    registry.Register<Camera>("Camera");
    registry.Register<Light>("Light");
    registry.Register<MeshFilter>("MeshFilter");
    registry.Register<ModelInstance>("ModelInstance");
    registry.Register<MeshRenderer>("MeshRenderer");
    registry.Register<SkinnedMeshRenderer>("SkinnedMeshRenderer");
    registry.Register<SpriteRenderer>("SpriteRenderer");
    registry.Register<LineRenderer>("LineRenderer");
    registry.Register<FullScreenPass>("FullScreenPass");
    registry.Register<ParticleSystem>("ParticleSystem");
    registry.Register<ParticleSystemRenderer>("ParticleSystemRenderer");
}

}  // namespace engine
