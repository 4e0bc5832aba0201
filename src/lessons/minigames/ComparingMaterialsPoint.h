#pragma once
// Sorting materials into boxes: the items are the children of stockPile, shown one
// at a time at random. Tapping the box whose name is part of the item's name
// pulses the box and flies the item into it; the next item then grows in. A wrong
// box shrinks for a moment. Once every item is sorted, taps do nothing.
#include <vector>

#include "lessons/common/ObjectSwitch.h"
#include "lessons/common/TapScripts.h"
#include "platform/engine/FrameTask.h"
#include "platform/engine/TypeBuilder.h"

class ComparingMaterialsPoint final : public PointerTapScript {
public:
    ObjectRef stockPile;
    /// The item shown (null once all are sorted).
    ObjectRef currentItem;
    bool isSorting = false;

    void Start() override;
    static void Describe(engine::TypeBuilder<ComparingMaterialsPoint>& t) { PAGELUME_FIELDS(t, stockPile); }

protected:
    void OnTapped(engine::SceneObject& hit) override;

private:
    void DrawItem();
    engine::FrameTask Pulse(ObjectRef box, float factor);
    engine::FrameTask Sort(ObjectRef box);
    struct Item {
        ObjectRef object;
        engine::Vector3 size;
    };
    /// The items not yet sorted, each with its own size.
    std::vector<Item> pool_;
    engine::Vector3 currentSize_{1};
};
