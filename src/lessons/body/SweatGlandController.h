#pragma once
// A sweat gland: a tap while it rests (or, with repeatAnim, every return to rest)
// starts the sweating animation, which drives how full the coil and the tube
// show through sw_coilValue and sw_tubeValue.
#include <memory>
#include <optional>

#include "lessons/common/TapScripts.h"
#include "platform/engine/TypeBuilder.h"
#include "platform/engine/animation/Animator.h"
#include "platform/engine/render/Material.h"

class SweatGlandController final : public TapAnywhereScript {
public:
    engine::Ref<engine::Animator> anim;
    std::shared_ptr<engine::Material> coilMaterial;
    std::shared_ptr<engine::Material> tubeMaterial;
    bool repeatAnim = false;
    float sw_coilValue = 0;
    float sw_tubeValue = 0;

    void Update() override;
    static void Describe(engine::TypeBuilder<SweatGlandController>& t) {
        PAGELUME_FIELDS(t, anim, coilMaterial, tubeMaterial, repeatAnim, sw_coilValue, sw_tubeValue);
    }

protected:
    void OnTap() override;

private:
    /// Sets "_FillAmount" when the value differs from the one last set.
    static void Fill(const std::shared_ptr<engine::Material>& material, float value, std::optional<float>& shown);
    std::optional<float> coilShown_;
    std::optional<float> tubeShown_;
};
