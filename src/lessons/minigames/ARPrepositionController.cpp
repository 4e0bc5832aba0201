/*
 * Runs an endless chain of drag tasks. NewTask draws the places and AskForStart shows the ball and
 * opens input; picking it swaps it for the separate drag ball and shows the second half of the
 * instruction. The drop is judged by a ray at the screen point, leading either to a new task or
 * back to AskForStart with the same places.
 */
#include "lessons/minigames/ARPrepositionController.h"

#include <array>

#include "lessons/common/LessonLabel.h"
#include "lessons/common/LessonTap.h"
#include "platform/engine/Random.h"
#include "platform/engine/Transform.h"

using namespace engine;

namespace {
constexpr std::array<const char*, 4> kTake{
    "Take the ball <color=yellow><b>from the basket</b></color>.", "Get the ball <color=yellow><b>on the table</b></color>.",
    "Pick the ball <color=yellow><b>in the box</b></color>.", "Grab the ball <color=yellow><b>at the lamp post</b></color>."};
// Indexed by targetPlace, which is drawn from 1 up, so the first entry is only a filler that keeps
// the indices aligned with the places.
constexpr std::array<const char*, 4> kPut{"", "Put it <color=yellow><b>on the table</b></color>.",
                                          "Place it <color=yellow><b>in the box</b></color>.",
                                          "Drop it <color=yellow><b>at the lamp post</b></color>."};
}  // namespace

void ARPrepositionController::NewTask() {
    startPlace = Random::Range(0, 4);
    targetPlace = Random::Range(1, 4);
    ObjectSwitch::SetShown(dragBall, false);
    AskForStart();
}

void ARPrepositionController::AskForStart() {
    ObjectSwitch::ShowOnly(balls, static_cast<std::size_t>(startPlace));
    LessonLabel::SetText(instruction.get(), kTake[static_cast<std::size_t>(startPlace)]);
    canInput = true;
}

SceneObject* ARPrepositionController::PickFor(SceneObject& hit) {
    const auto start = static_cast<std::size_t>(startPlace);
    // Only the ball at the start place can be picked, and what gets dragged is dragBall, not the
    // object hit.
    return start < balls.size() && balls[start].get() == &hit ? dragBall.get() : nullptr;
}

void ARPrepositionController::OnPicked() {
    canInput = false;
    SetCollidersEnabled(balls, false);
    SetCollidersEnabled(places, false);
    ObjectSwitch::SetShown(balls, false);
    ObjectSwitch::SetShown(dragBall, true);
    LessonLabel::SetText(instruction.get(), kPut[static_cast<std::size_t>(targetPlace)]);
}

void ARPrepositionController::OnDropped(Vector2 screenPoint) {
    ObjectSwitch::SetShown(dragBall, false);
    SetCollidersEnabled(balls, true);
    // The colliders must be on again before the ray is cast, or the drop could not find a place.
    SetCollidersEnabled(places, true);
    SceneObject* hit = mainCam ? LessonTap::HitAt(*mainCam, screenPoint) : nullptr;
    const auto target = static_cast<std::size_t>(targetPlace);
    if (hit && target < places.size() && places[target].get() == hit) {
        ObjectSwitch::ShowOnly(balls, target);
        LessonLabel::SetText(instruction.get(), "<color=yellow><b>GOOD JOB!</b></color>");
        // Input was closed in OnPicked and is not reopened here; AskForStart does that when the
        // new task begins.
        Invoke("NewTask", 2);
    } else {
        AskForStart();
    }
}
