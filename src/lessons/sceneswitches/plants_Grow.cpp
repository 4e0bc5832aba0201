/*
 * Counts pointer presses and swaps plant objects at each of four stages.
 */
#include "lessons/sceneswitches/plants_Grow.h"

#include "lessons/common/LessonTap.h"

void plants_Grow::Update() {
    if (presses >= 4 || !LessonTap::PointerPress()) return;
    // Step3 stays visible beside step4 until the fourth press, and step4 then stays beside step5.
    switch (++presses) {
        case 1: ObjectSwitch::SetShown(step2, true); break;
        case 2: ObjectSwitch::SetShown(step2, false), ObjectSwitch::SetShown(step3, true); break;
        case 3: ObjectSwitch::SetShown(step4, true); break;
        case 4: ObjectSwitch::SetShown(step3, false), ObjectSwitch::SetShown(step5, true); break;
    }
}
