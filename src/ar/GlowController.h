#pragma once
// Draws the registered glowing objects flat in their current glow colour into a
// screen-sized target, then blurs that image at half resolution; both images stay
// bound as global textures for the camera's composite pass. Lives on the main
// camera for as long as a glowing experience does.
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"
#include "platform/engine/TypeBuilder.h"
#include "platform/engine/render/Camera.h"
#include "platform/engine/render/CommandBuffer.h"
#include "platform/engine/render/Material.h"

class GlowObjectCmd;

class GlowController final : public engine::Behaviour {
public:
    static void Describe(engine::TypeBuilder<GlowController>& t);

    /// The blur: two-pass iterations at half resolution, and its step in texels.
    static constexpr int kBlurIterations = 4;
    static constexpr float kBlurSpread = 1.5f;

    /// The controller last created (empty once it is destroyed).
    static inline engine::Ref<GlowController> _instance;

    /// The command list "Glowing Objects Buffer", run before the camera's full-screen passes.
    std::shared_ptr<engine::CommandBuffer> _commandBuffer;
    /// Objects that may glow, in registration order.
    std::vector<engine::Ref<GlowObjectCmd>> _glowableObjects;
    std::shared_ptr<engine::Material> _glowMat;
    std::shared_ptr<engine::Material> _blurMaterial;
    engine::Vector2 _blurTexelSize{0, 0};
    std::string _prePassRenderTexID, _blurPassRenderTexID, _tempRenderTexID, _blurSizeID, _glowColorID;

    /// Adds an object to the current controller's list; nothing without a controller.
    static void RegisterObject(GlowObjectCmd* glowObj);
    /// Samples of the glow pre-pass: the application's anti-aliasing, or one
    /// (said once in the log) where the context has no multisampled targets.
    static int PrePassSamples();

    /// Rebuilds the command list for this frame's colours and screen size.
    void RebuildCommandBuffer();

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    engine::Ref<engine::Camera> camera_;
};
