#pragma once
// The pointer effects over the menus: a particle trail that follows the pointer
// while it is held and a burst where it goes down and where it goes up, drawn by
// their own camera into an off-screen image that a raw image shows in the menu
// layer. Off while the setting disablePointerTrailFx is on.
#include <memory>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"
#include "platform/engine/particles/ParticleSystem.h"
#include "platform/engine/render/Camera.h"
#include "platform/engine/render/RenderTexture.h"
#include "platform/engine/ui/RawImage.h"

class MenuParticleEffects final : public engine::Behaviour {
public:
    static void Describe(engine::TypeBuilder<MenuParticleEffects>& t);

    /// Set when the component is created.
    static inline MenuParticleEffects* Instance = nullptr;

    /// Editor-set: follows the pointer while it is held.
    engine::Ref<engine::ParticleSystem> mouseEffectTrail;
    /// Editor-set: bursts where the pointer goes down and where it goes up.
    engine::Ref<engine::ParticleSystem> mouseEffectBurst;
    /// Editor-set: renders only the effect particles.
    engine::Ref<engine::Camera> effectCamera;
    /// Editor-set: the off-screen image's format.
    std::shared_ptr<engine::RenderTexture> baseRenderTxtr;
    /// Editor-set: shows the off-screen image inside the menu layer.
    engine::Ref<engine::RawImage> effectsRawImage;
    /// The off-screen image, made screen-sized when the component is created.
    std::shared_ptr<engine::RenderTexture> newRenderTxtr;
    /// The last pointer position in screen pixels, the effect camera's far-clip
    /// distance as its depth.
    engine::Vector3 screenPoint{0, 0, 0};
    /// baseRenderTxtr's width and height at creation.
    glm::ivec2 origPFXRawImageSize{0, 0};

    /// The setting disablePointerTrailFx.
    static bool IsCursorEyeCandyDisabled();

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    engine::Vector3 WorldPoint() const;
    void RestartBurstAt(const engine::Vector3& point);
    /// Stops the trail and the burst and removes their particles.
    void ClearEffects();

    bool effectsOff_ = false;
};
