/*
 * Counts through six steps, showing each one's name and firing the animator's trigger; the base
 * class's Update runs before the label is turned to the camera.
 */
#include "lessons/matter/AR4StrokeEngineController.h"

#include <array>

#include "lessons/common/Billboard.h"
#include "lessons/common/LessonLabel.h"
#include "lessons/common/LessonTap.h"

void AR4StrokeEngineController::Update() {
    WaitedTapStep::Update();
    Billboard::FaceViewer(labelStroke.get(), LessonTap::FirstCamera());
}

void AR4StrokeEngineController::Step() {
    // The remainder keeps step within 0..5: after 5, (5 + 1) % 6 gives 0.
    step = (step + 1) % 6;
    LessonLabel::SetText(strokeText.get(), StrokeName(step));
    if (anim) anim->SetTrigger("step");
}

std::string AR4StrokeEngineController::StrokeName(int step) {
    static const std::array<const char*, 6> kNames = {"", "1. Intake", "2. Compression", "3. Power", "4. Exhaust",
                                                      "Complete 4-Stroke Cycle"};
    return step >= 0 && step < 6 ? kNames[static_cast<std::size_t>(step)] : "";
}
