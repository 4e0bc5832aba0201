/*
 * Maps a tapped box name to one of four directions and updates the animator, the label and all
 * eight boxes from that single choice. Awake looks up the camera that RayCamera later hands out
 * for the taps.
 */
#include "lessons/sceneswitches/DirectionAnimationControl.h"

#include <array>
#include <string>

#include "lessons/common/LessonLabel.h"
#include "lessons/common/LessonTap.h"

void DirectionAnimationControl::Awake() { mainCam = LessonTap::FirstCamera(); }

void DirectionAnimationControl::OnTapped(engine::SceneObject& hit) {
    struct Direction {
        std::string name, label;
        int counter;
        ObjectRef plain, highlighted;
    };
    const std::array<Direction, 4> directions = {{{"front", "FRONT", 2, front, hfront},
                                                  {"left", "LEFT", 3, left, hleft},
                                                  {"right", "RIGHT", 4, right, hright},
                                                  {"back", "BACK", 5, back, hback}}};
    const Direction* chosen = nullptr;
    for (const Direction& d : directions)
        if (hit.name == d.name || hit.name == "h" + d.name) chosen = &d;
    if (!chosen) return;
    if (anim) anim->SetInteger("animationctr", chosen->counter);
    LessonLabel::SetText(txtposition.get(), chosen->label);
    for (const Direction& d : directions) {
        // Comparing addresses works because chosen points into this same array.
        ObjectSwitch::SetShown(d.plain, &d != chosen);
        ObjectSwitch::SetShown(d.highlighted, &d == chosen);
    }
}
