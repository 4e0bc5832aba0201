#pragma once
// Joule's apparatus: taps switch the paddles on and off (starting off). While on
// the temperature (0..1) rises by fSpeed a second, while off it falls by 0.1 a
// second; the thermometer column's height follows it.
#include "lessons/common/ObjectSwitch.h"
#include "lessons/common/TapScripts.h"
#include "platform/engine/TypeBuilder.h"
#include "platform/engine/animation/Animator.h"
#include "platform/engine/particles/ParticleSystem.h"

class ARJouleApparatusController final : public TapAnywhereScript {
public:
    engine::Ref<engine::Animator> anim;
    engine::Ref<engine::ParticleSystem> touchPrtcl;
    ObjectRef thermometer;
    float fSpeed = 0.1f;
    float temperature = 0;
    bool isOn = false;

    void Update() override;
    static void Describe(engine::TypeBuilder<ARJouleApparatusController>& t) {
        PAGELUME_FIELDS(t, anim, touchPrtcl, thermometer, fSpeed);
    }

protected:
    void OnTap() override;
};
