#pragma once
// The glow's full-screen pass on the main camera: adds the blurred glow images'
// halo, times Intensity, to the camera image.
#include <memory>

#include "platform/engine/TypeBuilder.h"
#include "platform/engine/render/FullScreenPass.h"
#include "platform/engine/render/Material.h"

class GlowComposite final : public engine::FullScreenPass {
public:
    static void Describe(engine::TypeBuilder<GlowComposite>& t);

    /// Editor-set: how bright the halo is.
    float Intensity = 2;
    /// The material of "Hidden/GlowComposite", made when enabled.
    std::shared_ptr<engine::Material> _compositeMat;

    void OnEnable() override;
    void RenderImage(const std::shared_ptr<engine::RenderTexture>& source, engine::RenderTexture* destination) override;
};
