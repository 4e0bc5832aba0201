/*
 * Blends the glow into the camera image with one full-screen blit through a material that OnEnable
 * creates, so OnEnable has to run before RenderImage.
 */
#include "ar/GlowComposite.h"

#include "platform/engine/render/Graphics.h"

void GlowComposite::Describe(engine::TypeBuilder<GlowComposite>& t) {
    t.Field("enabled", &GlowComposite::enabled);
    PAGELUME_FIELDS(t, Intensity);
}

void GlowComposite::OnEnable() { _compositeMat = std::make_shared<engine::Material>("Hidden/GlowComposite"); }

void GlowComposite::RenderImage(const std::shared_ptr<engine::RenderTexture>& source,
                                engine::RenderTexture* destination) {
    // Set on each call, so a changed Intensity shows in the next image.
    _compositeMat->SetFloat("_Intensity", Intensity);
    engine::Graphics::Blit(source, destination, _compositeMat.get(), 0);
}
