#pragma once
// Sweeping leaves: each leaf dragged onto the pile is swept away and the pile
// grows; after the eighth leaf the pile and the direction label go and the
// character and the object play.
#include <vector>

#include "lessons/common/DragAndDropGame.h"
#include "platform/engine/animation/Animator.h"

class ARSweepLeafController final : public DragAndDropGame {
public:
    ARSweepLeafController() : DragAndDropGame(0.05f) {}
    std::vector<ObjectRef> leaves;
    ObjectRef pile, directionLabel;
    engine::Ref<engine::Animator> characterAni, objectAni;
    /// Leaves swept so far.
    int cleanedCount = 0;
    /// Set by the pile's trigger when the dropped leaf enters it.
    bool isPileFlagged = false;

    /// The dropped leaf is on the pile.
    void SetPileFlag() { isPileFlagged = true; }

    static void Describe(engine::TypeBuilder<ARSweepLeafController>& t) {
        DescribeDrag(t);
        PAGELUME_FIELDS(t, leaves, pile, directionLabel, characterAni, objectAni);
        PAGELUME_OPERATIONS(t, SetPileFlag);
    }

protected:
    engine::SceneObject* PickFor(engine::SceneObject& hit) override;
    /// The pile's collider is off while a leaf is dragged, so the drop that turns
    /// it on again always meets the leaf inside as an entry.
    void OnPicked() override { SetCollidersEnabled(leaves, false), SetCollidersEnabled({pile}, false); }
    void OnDropped(engine::Vector2) override;

private:
    engine::FrameTask Sweep();
};
