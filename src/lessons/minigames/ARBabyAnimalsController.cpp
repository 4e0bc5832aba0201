/*
 * Matches dragged baby animals to their parents. PickFor admits babies only, OnPicked turns the
 * colliders off and OnDropped turns them on again. The drop also clears canInput, and CheckAnswer
 * counts a match only while it is clear. After 0.3 seconds Return sends back a baby that is still
 * shown and opens input again.
 */
#include "lessons/minigames/ARBabyAnimalsController.h"

#include <algorithm>
#include <array>

#include "lessons/common/LessonLabel.h"
#include "platform/engine/animation/Animator.h"

using namespace engine;

namespace {
// The order is a rule: a name's position here is also its index in hearts and parents.
constexpr std::array<std::string_view, 4> kParents{"lion", "horse", "chicken", "turkey"};
}

void ARBabyAnimalsController::Start() {
    LessonLabel::SetText(instruction.get(), "Drag the <color=yellow><b>baby animals</b></color> to their respective parents.");
}

SceneObject* ARBabyAnimalsController::PickFor(SceneObject& hit) {
    const bool baby = std::ranges::any_of(babies, [&](const ObjectRef& b) { return b.get() == &hit; });
    return baby ? &hit : nullptr;
}

void ARBabyAnimalsController::OnPicked() {
    SetCollidersEnabled(babies, false);
    SetCollidersEnabled(parents, false);
}

void ARBabyAnimalsController::OnDropped(Vector2) {
    SetCollidersEnabled(babies, true);
    SetCollidersEnabled(parents, true);
    // Cleared before Return starts, which opens the time in which CheckAnswer accepts a contact.
    canInput = false;
    StartTask(Return());
}

FrameTask ARBabyAnimalsController::Return() {
    co_await Seconds{0.3};
    // A right answer has hidden the baby by now, so one still showing found no match.
    if (ObjectSwitch::Shown(pickObj)) ReturnToStart();
    canInput = true;
}

void ARBabyAnimalsController::CheckAnswer(const std::string& label, const std::string& answer) {
    // Only a drop is checked (input is closed meanwhile): babies that touch a parent
    // otherwise, as all do while the page grows in, answer nothing.
    if (canInput || label != answer) return;
    ++correctCount;
    ObjectSwitch::SetShown(pickObj, false);
    // "chicken" gives 2. A name not in the table gives 4, which the size checks below turn away
    // for lists of four.
    const auto parent = static_cast<std::size_t>(std::ranges::find(kParents, label) - kParents.begin());
    if (parent < hearts.size() && hearts[parent]) hearts[parent]->Play();
    if (parent < parents.size() && parents[parent])
        if (auto* animator = parents[parent]->GetComponent<Animator>()) animator->SetTrigger("correct");
    // Four is the number of names in kParents; hiding each matched baby keeps it from being picked
    // and counted again.
    if (correctCount == 4) LessonLabel::SetText(instruction.get(), "<color=yellow><b>GREAT JOB!</b></color>");
}
