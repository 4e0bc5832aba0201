/*
 * Renders glowable objects through a second camera into one image and keeps a blurred half-size
 * copy of it. OnEnable creates both images, points the camera on the same scene object at the
 * first and publishes the two as global textures. RenderImage then refreshes the blurred copy from
 * each image the camera delivers, using the blur constants of GlowController.
 */
#include "ar/GlowPrePass.h"

#include <algorithm>

#include "ar/GlowController.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/render/Camera.h"
#include "platform/engine/render/Graphics.h"
#include "platform/engine/render/Screen.h"
#include "platform/engine/render/Shader.h"

void GlowPrePass::Describe(engine::TypeBuilder<GlowPrePass>& t) { t.Field("enabled", &GlowPrePass::enabled); }

void GlowPrePass::OnEnable() {
    const int width = engine::Screen::width(), height = engine::Screen::height();
    PrePass = std::make_shared<engine::RenderTexture>(width, height, 24, GlowController::PrePassSamples());
    Blurred = std::make_shared<engine::RenderTexture>(std::max(width / 2, 1), std::max(height / 2, 1), 0);
    if (auto* camera = sceneObject().GetComponent<engine::Camera>()) {
        camera->targetTexture = PrePass;
        camera->SetReplacementShader(engine::Shader::Find("Hidden/GlowReplace"), "Glowable");
    }
    // These are the names GlowController gives its own images, so whatever reads the globals works
    // with either way of drawing the glow.
    engine::Shader::Globals().SetTexture("_GlowPrePassTex", PrePass);
    engine::Shader::Globals().SetTexture("_GlowBlurredTex", Blurred);
    _blurMat = std::make_shared<engine::Material>("Hidden/Blur");
    _blurMat->SetVector("_BlurSize", {GlowController::kBlurSpread / static_cast<float>(Blurred->width()),
                                      GlowController::kBlurSpread / static_cast<float>(Blurred->height()), 0, 0});
}

void GlowPrePass::RenderImage(const std::shared_ptr<engine::RenderTexture>& source,
                              engine::RenderTexture* destination) {
    // The camera's image is passed on unblurred; the blur below works only on the half-size copy.
    engine::Graphics::Blit(source, destination);
    engine::Graphics::SetRenderTarget(Blurred.get());
    // Only colour is cleared, as this image was made without a depth buffer.
    engine::Graphics::Clear(false, true, engine::Color::Clear());
    engine::Graphics::Blit(source, Blurred.get());
    for (int i = 0; i < GlowController::kBlurIterations; ++i) {
        // Lives for one round only. Pass 1 writes back into Blurred, so the published texture
        // holds the result after the last round.
        auto temporary = std::make_shared<engine::RenderTexture>(Blurred->width(), Blurred->height(), 0);
        engine::Graphics::Blit(Blurred, temporary.get(), _blurMat.get(), 0);
        engine::Graphics::Blit(temporary, Blurred.get(), _blurMat.get(), 1);
    }
}
