/*
 * Lets a leaf be dragged and settles each drop in a delayed task. OnDropped turns the colliders
 * back on and closes input; Sweep then reads the flag set by the pile's trigger to count the leaf
 * or send it back.
 */
#include "lessons/minigames/ARSweepLeafController.h"

#include <algorithm>

#include "platform/engine/Transform.h"

using namespace engine;

namespace {
constexpr int kLeaves = 8;
}

SceneObject* ARSweepLeafController::PickFor(SceneObject& hit) {
    const bool leaf = std::ranges::any_of(leaves, [&](const ObjectRef& l) { return l.get() == &hit; });
    return leaf ? &hit : nullptr;
}

void ARSweepLeafController::OnDropped(Vector2) {
    SetCollidersEnabled(leaves, true);
    SetCollidersEnabled({pile}, true);
    canInput = false;
    StartTask(Sweep());
}

FrameTask ARSweepLeafController::Sweep() {
    // Gives the pile's trigger time to report the leaf before the flag is read.
    co_await Seconds{0.2};
    if (isPileFlagged && pickObj) {
        isPileFlagged = false;
        ObjectSwitch::SetShown(pickObj, false);
        ++cleanedCount;
        if (pile) {
            Vector3 scale = pile->transform().localScale();
            // The height grows evenly from 0.035: one leaf gives 0.038375, all eight give 0.062.
            scale.y = cleanedCount * 0.125f * 0.027f + 0.035f;
            pile->transform().SetLocalScale(scale);
        }
    }
    // A swept leaf is already hidden, so only a missed one returns.
    if (ObjectSwitch::Shown(pickObj)) ReturnToStart();
    canInput = true;
    if (cleanedCount == kLeaves) {
        ObjectSwitch::SetShown({pile, directionLabel}, false);
        for (Animator* animator : {characterAni.get(), objectAni.get()})
            if (animator) animator->SetTrigger("play");
    }
}
