#pragma once
// A full-screen effect on a camera's object: the camera's finished image is
// drawn again through this material (its "_MainTex" being the image), after the
// camera's command lists. Several passes run in their order on the object.
// Subclasses may process the image in code instead (override RenderImage).
#include <memory>

#include "platform/engine/Behaviour.h"
#include "platform/engine/TypeBuilder.h"
#include "platform/engine/render/Material.h"
#include "platform/engine/render/RenderTexture.h"

namespace engine {

class FullScreenPass : public Behaviour {
public:
    static void Describe(TypeBuilder<FullScreenPass>& t);

    std::shared_ptr<Material> material;

    /// Draws source into destination (the screen when null); by default through
    /// the material's first pass, or a plain copy without a material.
    virtual void RenderImage(const std::shared_ptr<RenderTexture>& source, RenderTexture* destination);
};

}  // namespace engine
