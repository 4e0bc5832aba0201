/*
 * Reveals the groups one by one on taps at the pyramid, then replays whichever group is tapped.
 * Start records each group's size in growth_, which OnTapped and Update index like groups.
 * Colliders switch between the two phases.
 */
#include "lessons/explore/FoodPyramidServingsScript.h"

#include "platform/engine/Transform.h"
#include "platform/engine/audio/AudioSource.h"
#include "platform/engine/physics/Collider.h"

namespace {

void SetColliderOn(const ObjectRef& object, bool on) {
    if (auto* collider = object ? object->GetComponent<engine::Collider>() : nullptr) collider->SetEnabled(on);
}

}  // namespace

void FoodPyramidServingsScript::Start() {
    lastShown = -1;
    growth_.clear();
    for (const ObjectRef& group : groups) {
        ScaleApproach growth{engine::Vector3(1), 0.25f, 0.01f};
        if (group) {
            // The full size must be read before the scale is set to zero, or the group would have
            // nothing to grow back to.
            growth.target = group->transform().localScale();
            group->transform().SetLocalScale(engine::Vector3(0));
        }
        // Empty groups get an entry too, which keeps the indexes aligned.
        growth_.push_back(growth);
        SetColliderOn(group, false);
    }
}

void FoodPyramidServingsScript::OnTapped(engine::SceneObject& hit) {
    if (pyramid.get() == &hit) {
        const auto next = static_cast<std::size_t>(lastShown + 1);
        if (next >= groups.size()) return;
        Present(next);
        growth_[next].MoveTo(growth_[next].target);
        lastShown = static_cast<int>(next);
        // With six groups, the sixth tap has next = 5 and hands tapping over to the groups.
        if (next + 1 == groups.size()) {
            SetColliderOn(pyramid, false);
            for (const ObjectRef& group : groups) SetColliderOn(group, true);
        }
        return;
    }
    // The sibling index chooses clip and description, so the groups' order under their parent must
    // match both lists.
    for (const ObjectRef& group : groups)
        if (group.get() == &hit) Present(static_cast<std::size_t>(hit.transform().GetSiblingIndex()));
}

void FoodPyramidServingsScript::Present(std::size_t k) {
    auto* source = sceneObject().GetComponent<engine::AudioSource>();
    if (source && k < audioList.size()) {
        source->SetClip(audioList[k]);
        source->Play();
    }
    ObjectSwitch::ShowOnly(descList, k);
}

void FoodPyramidServingsScript::Update() {
    PointerTapScript::Update();
    for (std::size_t i = 0; i < groups.size() && i < growth_.size(); ++i)
        if (groups[i]) growth_[i].Step(groups[i]->transform());
}
