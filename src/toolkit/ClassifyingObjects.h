#pragma once
// A sorting game of bins: the stock pile's items show one at a time in child
// order; tapping the bin whose name the item's name contains plays the item's
// sequence and moves it there, tapping anything else shakes what was tapped.
#include <vector>

#include "platform/engine/Behaviour.h"
#include "platform/engine/FrameTask.h"
#include "platform/engine/Ref.h"

namespace engine {
class SceneObject;
class Transform;
template <class T>
class TypeBuilder;
}  // namespace engine

class ClassifyingObjects : public engine::Behaviour {
public:
    /// Its children are the items.
    engine::Ref<engine::SceneObject> stockPile;
    /// The bins (found by tapping, not through this list).
    std::vector<engine::Ref<engine::SceneObject>> Boxes;
    /// Index of the current item among the stock pile's children.
    int counter = 0;
    /// The shake: amplitude (local units along x), angular frequency (radians a second), seconds.
    float amp = 0;
    float freq = 0;
    float duration = 1;

    /// Shows the stock pile's child at index, when there is one.
    void EnableStockPileChild(int index);
    /// Hides the stock pile's child at index, when there is one.
    void DisableStockPileChild(int index);
    /// Shakes along x, then settles back near its rest position.
    engine::FrameTask VibrateObject(engine::Ref<engine::Transform> box);

    /// Shows the first item.
    void Start() override;
    /// A tap is an answer for the current item.
    void Update() override;
    static void Describe(engine::TypeBuilder<ClassifyingObjects>& t);

private:
    engine::SceneObject* StockPileChild(int index) const;
};
