/*
 * Keeps the state of the matching game in expected and in the lower boxes' colliders. OnTapped
 * looks through the upper names first, then the lower ones; a name in neither list changes
 * nothing.
 */
#include "lessons/sceneswitches/PairMatchClick.h"

#include "platform/engine/physics/Collider.h"

void PairMatchClick::OnTapped(engine::SceneObject& hit) {
    for (std::size_t i = 0; i < pairs_.size(); ++i) {
        if (hit.name != pairs_[i].first) continue;
        ObjectSwitch::ShowOnly(upperHighlights, i);
        ObjectSwitch::SetShown(lowerHighlights, false);
        SetLowerCollidersEnabled(true);
        expected = pairs_[i].second;
        return;
    }
    for (std::size_t i = 0; i < lowerNames_.size(); ++i) {
        if (hit.name != lowerNames_[i]) continue;
        ObjectSwitch::ShowOnly(lowerHighlights, i);
        if (hit.name == expected) {
            StartTask(ShowFor1Second(text1));
            // A match closes the lower boxes until another upper box is tapped; a wrong answer
            // leaves expected and the colliders alone, so the player can try again.
            SetLowerCollidersEnabled(false);
            expected.clear();
        } else {
            StartTask(ShowFor1Second(text2));
        }
        return;
    }
}

void PairMatchClick::SetLowerCollidersEnabled(bool enabled) {
    for (const ObjectRef& box : lowerBoxes)
        if (box)
            for (engine::Collider* collider : box->GetComponents<engine::Collider>()) collider->SetEnabled(enabled);
}

// Taken by value so the task keeps its own reference during the wait.
engine::FrameTask PairMatchClick::ShowFor1Second(ObjectRef text) {
    ObjectSwitch::SetShown(text, true);
    co_await engine::Seconds(1);
    ObjectSwitch::SetShown(text, false);
}
