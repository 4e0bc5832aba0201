/*
 * Registers the component's enabled flag and material, and hands its image to Graphics::Blit,
 * which leaves the destination as the current render target.
 */
#include "platform/engine/render/FullScreenPass.h"

#include "platform/engine/render/Graphics.h"

namespace engine {

void FullScreenPass::Describe(TypeBuilder<FullScreenPass>& t) {
    t.Field("enabled", &FullScreenPass::enabled);
    PAGELUME_FIELDS(t, material);
}

void FullScreenPass::RenderImage(const std::shared_ptr<RenderTexture>& source, RenderTexture* destination) {
    Graphics::Blit(source, destination, material.get());
}

}  // namespace engine
