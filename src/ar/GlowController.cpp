/*
 * Records, once per frame, a command list that draws the registered glow objects in flat colour
 * into an off-screen image and blurs a half-size copy of it. Awake creates the materials and hangs
 * the list on the camera of the same scene object, Update records it anew, and OnDestroy detaches
 * it and frees the images. Objects arrive through the static RegisterObject, which serves the
 * controller that last woke, so a controller must be awake before an object registers.
 */
#include "ar/GlowController.h"

#include <algorithm>

#include "ar/GlowObjectCmd.h"
#include "platform/engine/Log.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/render/QualitySettings.h"
#include "platform/engine/render/Screen.h"
#include "platform/engine/render/Shader.h"

void GlowController::Describe(engine::TypeBuilder<GlowController>& t) { t.Field("enabled", &GlowController::enabled); }

void GlowController::RegisterObject(GlowObjectCmd* glowObj) {
    if (GlowController* controller = _instance.alive()) controller->_glowableObjects.emplace_back(glowObj);
}

// A limit of 0 does not lower the wanted count. With 4 samples wanted, a limit of 0 or 8 gives 4,
// while a limit of 2 gives 1, not 2. An anti-aliasing setting of 0 counts as 1.
int GlowController::PrePassSamples() {
    const int wanted = std::max(engine::QualitySettings::antiAliasing(), 1);
    const int supported = engine::QualitySettings::maxRenderTargetSamples();
    if (wanted == 1 || supported == 0 || supported >= wanted) return wanted;
    static bool told = false;
    if (!told) engine::Log("glow: this graphics context has no multisampled render targets; the glow pre-pass uses one sample");
    told = true;
    return 1;
}

void GlowController::Awake() {
    _instance = this;
    _glowMat = std::make_shared<engine::Material>("Hidden/GlowCmdShader");
    _blurMaterial = std::make_shared<engine::Material>("Hidden/Blur");
    _prePassRenderTexID = "_GlowPrePassTex";
    _blurPassRenderTexID = "_GlowBlurredTex";
    _tempRenderTexID = "_TempTex0";
    _blurSizeID = "_BlurSize";
    _glowColorID = "_GlowColor";
    _commandBuffer = std::make_shared<engine::CommandBuffer>();
    _commandBuffer->name = "Glowing Objects Buffer";
    camera_ = sceneObject().GetComponent<engine::Camera>();
    if (camera_) camera_->AddCommandBuffer(engine::CameraEvent::BeforeImageEffects, _commandBuffer);
}

void GlowController::Update() { RebuildCommandBuffer(); }

void GlowController::OnDestroy() {
    if (camera_) camera_->RemoveCommandBuffer(engine::CameraEvent::BeforeImageEffects, _commandBuffer);
    // The glow images go with the controller: no memory held, no old halo for a later composite.
    engine::CommandBuffer release;
    for (const std::string* id : {&_prePassRenderTexID, &_blurPassRenderTexID, &_tempRenderTexID}) {
        release.ReleaseTemporaryRT(*id);
        engine::Shader::Globals().SetTexture(*id, nullptr);
    }
    // The camera no longer runs the controller's own list, so the release commands go into a
    // separate list that is run here directly.
    release.Execute({});
}

// The list ends without releasing its images, because the composite pass still needs them after it
// has run; OnDestroy releases them.
void GlowController::RebuildCommandBuffer() {
    using engine::FilterMode;
    const int width = engine::Screen::width(), height = engine::Screen::height();
    engine::CommandBuffer& commands = *_commandBuffer;
    // Without this, each frame's commands would pile up behind those of the frames before.
    commands.Clear();

    commands.GetTemporaryRT(_prePassRenderTexID, width, height, 0, FilterMode::Bilinear, PrePassSamples());
    commands.SetRenderTarget(_prePassRenderTexID);
    commands.ClearRenderTarget(true, true, engine::Color::Clear());
    for (const auto& glowObject : _glowableObjects) {
        GlowObjectCmd* object = glowObject.get();
        if (!object) continue;
        // All objects share one material, so the colour travels as a global; it must be recorded
        // before the object's draws to apply to them.
        commands.SetGlobalColor(_glowColorID, object->CurrentColor());
        for (const auto& renderer : object->Renderers)
            if (renderer) commands.DrawRenderer(renderer.get(), _glowMat);
    }

    // Kept at 1 or more: a screen one pixel wide would halve to 0, giving an empty image and a
    // division by zero in the blur step.
    const int halfWidth = std::max(width / 2, 1), halfHeight = std::max(height / 2, 1);
    commands.GetTemporaryRT(_blurPassRenderTexID, halfWidth, halfHeight, 0, FilterMode::Bilinear);
    commands.GetTemporaryRT(_tempRenderTexID, halfWidth, halfHeight, 0, FilterMode::Bilinear);
    commands.Blit(_prePassRenderTexID, _blurPassRenderTexID);

    // On a 1920 x 1080 screen the half image is 960 x 540, so the step is 1.5 / 960 = 0.0015625
    // across and 1.5 / 540, about 0.00278, down.
    _blurTexelSize = {kBlurSpread / static_cast<float>(halfWidth), kBlurSpread / static_cast<float>(halfHeight)};
    commands.SetGlobalVector(_blurSizeID, {_blurTexelSize.x, _blurTexelSize.y, 0, 0});
    // Each round goes to the temporary image with pass 0 and back with pass 1, so the result ends
    // in the blurred image whatever the number of rounds.
    for (int i = 0; i < kBlurIterations; ++i) {
        commands.Blit(_blurPassRenderTexID, _tempRenderTexID, _blurMaterial, 0);
        commands.Blit(_tempRenderTexID, _blurPassRenderTexID, _blurMaterial, 1);
    }
}
