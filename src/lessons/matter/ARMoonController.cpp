/*
 * Names the moon's phase from its orbit angle. Turned passes the angle to the stateless PhaseAt
 * and writes the returned title and sentence to the two labels. Begin releases the orbit and shows
 * the inset camera, which OnDisable hides again.
 */
#include "lessons/matter/ARMoonController.h"

#include <string>

#include "lessons/common/LessonLabel.h"

void ARMoonController::Begin() {
    pauseOrbit = false;
    LessonLabel::SetText(PhaseLabel.get(), "");
    ObjectSwitch::SetShown(PhaseCam, true);
}

void ARMoonController::OnDisable() { ObjectSwitch::SetShown(PhaseCam, false); }

void ARMoonController::Turned(float angle) {
    const Phase phase = PhaseAt(angle);
    LessonLabel::SetText(PhaseLabel.get(), std::string(phase.title));
    LessonLabel::SetText(DescLabel.get(), std::string(phase.sentence));
}

// New, quarter and full phases own bands 40 degrees wide that include their edges; the phases
// between fill the open 50 degrees. So 110 is Last Quarter and 111 is Waning Gibbous. New Moon
// straddles zero, hence its two returns: 345 falls through to the last one.
ARMoonController::Phase ARMoonController::PhaseAt(float theta) {
    if (theta <= 20) return {"<b>New Moon</b>", "The dark side of the moon is facing Earth."};
    if (theta < 70) return {"<b>Waning Crescent Moon</b>", "A remaining portion of the moon is lighted."};
    if (theta <= 110) return {"<b>Last Quarter Moon</b>", "The lighted part is the opposite half of the moon."};
    if (theta < 160) return {"<b>Waning Gibbous Moon</b>", "The lighted part is now starting to shrink."};
    if (theta <= 200) return {"<b>Full Moon</b>", "The entire lighted side of the moon is visible."};
    if (theta < 250) return {"<b>Waxing Gibbous Moon</b>", "A bigger hump of the moon is lighted."};
    if (theta <= 290) return {"<b>First Quarter Moon</b>", "The lighted part reaches half of the moon."};
    if (theta < 340) return {"<b>Waxing Crescent Moon</b>", "A small portion of the moon is increasingly lighted."};
    return {"<b>New Moon</b>", "The dark side of the moon is facing Earth."};
}
