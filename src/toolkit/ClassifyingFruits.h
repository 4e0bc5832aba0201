#pragma once
// A sorting game of bins with a presented item: the item moves to the centre and
// pulses; tapping the bin whose name its name contains bumps the bin and sends
// the item shrinking into it, and the next item comes; tapping anything else
// makes that thing shrink for a moment.
#include <vector>

#include "platform/engine/Behaviour.h"
#include "platform/engine/FrameTask.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"

namespace engine {
class SceneObject;
template <class T>
class TypeBuilder;
}  // namespace engine

class ClassifyingFruits : public engine::Behaviour {
public:
    /// Its children are the items.
    engine::Ref<engine::SceneObject> stockPile;
    /// Where the current item is presented.
    engine::Ref<engine::SceneObject> center;
    /// Run time: the items not yet sorted, and the one presented.
    std::vector<engine::Ref<engine::SceneObject>> stocks;
    engine::Ref<engine::SceneObject> currentFocused;

    /// Judges a tap on a bin.
    engine::FrameTask CompareStart();
    /// Moves the item into the box while shrinking it, then hides it.
    engine::FrameTask ObjecttoBox(engine::Ref<engine::SceneObject> item, engine::Vector3 position);
    /// Moves the item to the centre, then starts its pulse.
    engine::FrameTask ObjecttoCenter(engine::Ref<engine::SceneObject> item);
    /// Grows and shrinks the item while it is the one presented.
    engine::FrameTask PulseCurrent(engine::Ref<engine::SceneObject> item);
    /// Scales the object by the factor and back, its collider off meanwhile.
    engine::FrameTask ScaleByMultiplier(engine::Ref<engine::SceneObject> object, float factor);

    /// Takes the items and presents one drawn at random.
    void Awake() override;
    /// A touch beginning is an answer.
    void Update() override;
    static void Describe(engine::TypeBuilder<ClassifyingFruits>& t);

private:
    void Present(int index);
    /// True while an item travels into its bin: taps then wait for the next item,
    /// and the item no longer comes to the centre or pulses.
    bool sorting_ = false;
};
