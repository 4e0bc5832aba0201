/*
 * Draws items at random from a pool filled from the stock pile and sorts them by name. Start
 * records and hides the children, DrawItem shows one, and OnTapped compares it with the tapped
 * box, starting Pulse for either result and Sort for a right one. Sort removes the item from the
 * pool and draws the next.
 */
#include "lessons/minigames/ComparingMaterialsPoint.h"

#include <algorithm>

#include "lessons/common/ScaleApproach.h"
#include "platform/engine/Random.h"
#include "platform/engine/Transform.h"
#include "platform/engine/physics/Collider.h"

using namespace engine;

namespace {
void SetColliderEnabled(SceneObject& object, bool enabled) {
    if (auto* collider = object.GetComponent<Collider>()) collider->SetEnabled(enabled);
}

/// Moves a scale toward a target by a share a frame until it is there.
FrameTask ApproachScale(ObjectRef object, Vector3 target, float share) {
    ScaleApproach approach{.share = share, .within = 0.001f};
    approach.MoveTo(target);
    // The object is tested again after each frame's wait, as it may have gone meanwhile.
    while (object && approach.moving) {
        approach.Step(object->transform());
        co_await NextFrame();
    }
}
}  // namespace

void ComparingMaterialsPoint::Start() {
    if (!stockPile) return;
    for (Transform* child : stockPile->transform().children()) {
        // The size is recorded up front because Sort shrinks the item and later grows the next one
        // from zero to this value.
        pool_.push_back({&child->sceneObject(), child->localScale()});
        child->sceneObject().SetActive(false);
    }
    DrawItem();
}

void ComparingMaterialsPoint::DrawItem() {
    if (pool_.empty()) {
        currentItem = nullptr;
        return;
    }
    const Item& drawn = pool_[static_cast<std::size_t>(Random::Range(0, static_cast<int>(pool_.size())))];
    currentItem = drawn.object;
    currentSize_ = drawn.size;
    ObjectSwitch::SetShown(currentItem, true);
}

void ComparingMaterialsPoint::OnTapped(SceneObject& hit) {
    if (isSorting || !currentItem || (stockPile && hit.transform().IsChildOf(&stockPile->transform()))) return;
    // The box name must occur in the item name, with matching case: a box "Metal" accepts an item
    // "Metal Spoon".
    const bool right = currentItem->name.find(hit.name) != std::string::npos;
    StartTask(Pulse(&hit, right ? 1.2f : 0.75f));
    if (right) StartTask(Sort(&hit));
}

FrameTask ComparingMaterialsPoint::Pulse(ObjectRef box, float factor) {
    const Vector3 size = box->transform().localScale();
    // With the collider off, a second tap cannot start another pulse that would take a half-scaled
    // box as its resting size.
    SetColliderEnabled(*box, false);
    co_await ApproachScale(box, size * factor, 0.3f);
    co_await ApproachScale(box, size, 0.3f);
    if (box) SetColliderEnabled(*box, true);
}

FrameTask ComparingMaterialsPoint::Sort(ObjectRef box) {
    isSorting = true;
    ObjectRef item = currentItem;
    Transform& flying = item->transform();
    // Each frame covers a fifth of the remaining distance, so the item slows as it nears: from 1
    // away it takes 11 steps to get below 0.1.
    while (item && box && glm::distance(flying.position(), box->transform().position()) >= 0.1f) {
        flying.SetPosition(glm::mix(flying.position(), box->transform().position(), 0.2f));
        flying.SetLocalScale(glm::mix(flying.localScale(), Vector3(0), 0.2f));
        co_await NextFrame();
    }
    ObjectSwitch::SetShown(item, false);
    // Must come before DrawItem, or the item just sorted could be drawn again.
    std::erase_if(pool_, [&](const Item& sorted) { return sorted.object == item; });
    DrawItem();
    isSorting = false;
    if (!currentItem) co_return;
    currentItem->transform().SetLocalScale(Vector3(0));
    co_await ApproachScale(currentItem, currentSize_, 0.2f);
}
