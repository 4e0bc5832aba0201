#pragma once
// Sunrise to sunset: a horizontal drag moves the sun's target angle (within
// plus or minus sunRangeLimit degrees of overhead), the sun eases toward it, the
// sky takes the gradient's colour for the time of day and the label names it:
// "Sunrise", "Day" or "Sunset".
#include <memory>
#include <string>

#include "lessons/common/ObjectSwitch.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/Gradient.h"
#include "platform/engine/TypeBuilder.h"
#include "platform/engine/render/Material.h"

class SunriseSunsetScript final : public engine::Behaviour {
public:
    ObjectRef sunPivot;
    float sunRangeLimit = 75;
    std::shared_ptr<engine::Material> skyMaterial;
    /// The sky's colour from sunrise (0) to sunset (1).
    engine::Gradient skyGradient;
    ObjectRef momentLabel;
    /// The angle the sun eases toward.
    float targetAngle = 75;

    void Start() override;
    void Update() override;

    /// The name of the moment at v (0 sunrise .. 1 sunset).
    static std::string MomentAt(float v);

    static void Describe(engine::TypeBuilder<SunriseSunsetScript>& t) {
        PAGELUME_FIELDS(t, sunPivot, sunRangeLimit, skyMaterial, skyGradient, momentLabel);
    }

private:
    void FollowDrag();
    engine::Vector2 lastTouch_{0, 0};
    std::string moment_;
};
