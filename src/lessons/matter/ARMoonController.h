#pragma once
// The moon's phases: the moon's orbit turns by itself and follows a drag; the
// phase of the moon's angle is named in PhaseLabel and told in DescLabel, and the
// inset camera PhaseCam shows while the page runs.
#include <string_view>

#include "lessons/common/ObjectSwitch.h"
#include "lessons/common/OrbitRevolution.h"
#include "platform/engine/TypeBuilder.h"

class ARMoonController final : public OrbitRevolution {
public:
    ObjectRef MoonOrbit;
    ObjectRef PhaseLabel;
    ObjectRef DescLabel;
    ObjectRef PhaseCam;

    void OnDisable() override;

    /// A phase's title and sentence.
    struct Phase {
        std::string_view title;
        std::string_view sentence;
    };
    /// The phase of the moon at the orbit angle theta (0..360 degrees).
    static Phase PhaseAt(float theta);

    static void Describe(engine::TypeBuilder<ARMoonController>& t) {
        PAGELUME_FIELDS(t, MoonOrbit, revolveSpeed, pauseOrbit, PhaseLabel, DescLabel, PhaseCam);
    }

protected:
    engine::Transform* Orbit() const override { return MoonOrbit ? &MoonOrbit->transform() : nullptr; }
    void Turned(float angle) override;
    void Begin() override;
};
