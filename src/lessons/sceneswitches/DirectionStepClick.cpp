/*
 * Drives the step poses from one table of member pointers, so OnTapped and Reset share the same
 * code for every direction. A tap shows that direction's objects and text; Reset goes through the
 * whole table and so needs no record of which direction was tapped.
 */
#include "lessons/sceneswitches/DirectionStepClick.h"

#include "lessons/common/LessonLabel.h"

// The order must stay front, back, left, right, because the row index also picks from stepTexts_:
// "left" is row 2, showing target1 and the third text.
const std::array<DirectionStepClick::Direction, 4> DirectionStepClick::kDirections = {{
    {"front", &DirectionStepClick::target4, &DirectionStepClick::front, &DirectionStepClick::hfront},
    {"back", &DirectionStepClick::target3, &DirectionStepClick::back, &DirectionStepClick::hback},
    {"left", &DirectionStepClick::target1, &DirectionStepClick::left, &DirectionStepClick::hleft},
    {"right", &DirectionStepClick::target2, &DirectionStepClick::right, &DirectionStepClick::hright},
}};

void DirectionStepClick::OnTapped(engine::SceneObject& hit) {
    if (hit.name == "resetpos") return Reset();
    for (std::size_t i = 0; i < kDirections.size(); ++i) {
        const Direction& d = kDirections[i];
        if (hit.name != d.name) continue;
        ObjectSwitch::SetShown({idle, this->*d.plain}, false);
        ObjectSwitch::SetShown({this->*d.target, this->*d.highlighted, resetme}, true);
        LessonLabel::SetText(txt_Steps.get(), stepTexts_[i]);
    }
}

void DirectionStepClick::Reset() {
    for (const Direction& d : kDirections) {
        ObjectSwitch::SetShown({this->*d.target, this->*d.highlighted}, false);
        ObjectSwitch::SetShown(this->*d.plain, true);
    }
    ObjectSwitch::SetShown(resetme, false);
    ObjectSwitch::SetShown(idle, true);
    LessonLabel::SetText(txt_Steps.get(), "");
}
