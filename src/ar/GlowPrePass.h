#pragma once
// The glow drawn by a second camera: glowable objects (shaders tagged "Glowable")
// drawn with "Hidden/GlowReplace" into a screen-sized target, and that image
// blurred at half resolution; both published as the glow's global textures.
#include <memory>

#include "platform/engine/TypeBuilder.h"
#include "platform/engine/render/FullScreenPass.h"
#include "platform/engine/render/Material.h"
#include "platform/engine/render/RenderTexture.h"

class GlowPrePass final : public engine::FullScreenPass {
public:
    static void Describe(engine::TypeBuilder<GlowPrePass>& t);

    /// The camera's image: screen size, 24-bit depth, the application's anti-aliasing.
    static inline std::shared_ptr<engine::RenderTexture> PrePass;
    /// The blurred image: half the screen's width and height, no depth.
    static inline std::shared_ptr<engine::RenderTexture> Blurred;
    std::shared_ptr<engine::Material> _blurMat;

    void OnEnable() override;
    void RenderImage(const std::shared_ptr<engine::RenderTexture>& source, engine::RenderTexture* destination) override;
};
