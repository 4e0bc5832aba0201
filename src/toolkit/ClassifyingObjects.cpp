/*
 * The counter selects the current child of the stock pile, and Update compares that child's name
 * with whatever was tapped. A match places the item, advances the counter and shows the next
 * child; a mismatch starts a shake and leaves the counter alone. Once the counter passes the last
 * child the lookup gives null, which ends the game.
 */
#include "toolkit/ClassifyingObjects.h"

#include <cmath>

#include "platform/engine/SceneObject.h"
#include "platform/engine/Time.h"
#include "platform/engine/TypeBuilder.h"
#include "platform/engine/animation/Animator.h"
#include "toolkit/ScreenTap.h"

void ClassifyingObjects::Start() {
    counter = 0;
    EnableStockPileChild(0);
}

engine::SceneObject* ClassifyingObjects::StockPileChild(int index) const {
    // The range check lets callers pass the counter unchecked: with 4 children, index 4 yields
    // null.
    const bool valid = stockPile && index >= 0 && index < stockPile->transform().childCount();
    return valid ? &stockPile->transform().GetChild(index)->sceneObject() : nullptr;
}

void ClassifyingObjects::EnableStockPileChild(int index) {
    if (engine::SceneObject* child = StockPileChild(index)) child->SetActive(true);
}

void ClassifyingObjects::DisableStockPileChild(int index) {
    if (engine::SceneObject* child = StockPileChild(index)) child->SetActive(false);
}

void ClassifyingObjects::Update() {
    if (!ScreenTap::PointerWentDown()) return;
    const auto hit = ScreenTap::Cast();
    if (!hit) return;
    engine::SceneObject* item = StockPileChild(counter);
    if (!item) return;  // every item is placed
    engine::SceneObject& bin = hit->sceneObject();
    // The item's own collider is no bin, although its name contains itself.
    const bool isItem = bin.transform().IsChildOf(&item->transform());
    // The bin's name needs only to occur within the item's name, case included.
    if (isItem || item->name.find(bin.name) == std::string::npos) {
        StartTask(VibrateObject(&bin.transform()));
        return;
    }
    if (auto* animator = item->GetComponent<engine::Animator>()) {
        animator->SetEnabled(true);
        animator->Play("FullGunFireSequence", 0, 0);
    }
    // The item is moved but stays a child of the stock pile, so the indices the counter relies on
    // do not shift.
    item->transform().SetPosition(bin.transform().position());
    EnableStockPileChild(++counter);
}

engine::FrameTask ClassifyingObjects::VibrateObject(engine::Ref<engine::Transform> box) {
    if (!box) co_return;
    const engine::Vector3 rest = box->localPosition();
    // The box is tested again after each wait because it may be destroyed in mid-shake.
    for (float t = 0; t < duration && box;) {
        t += engine::Time::deltaTime();
        box->SetLocalPosition(rest + engine::Vector3(amp * std::sin(freq * t), 0, 0));
        co_await engine::NextFrame();
    }
    // The sine can stop away from rest, so the remaining offset is halved each frame: 0.6 goes to
    // 0.3, 0.15, then 0.075, where the loop ends.
    while (box && glm::distance(box->localPosition(), rest) > 0.1f) {
        box->SetLocalPosition(glm::mix(box->localPosition(), rest, 0.5f));
        co_await engine::NextFrame();
    }
}

void ClassifyingObjects::Describe(engine::TypeBuilder<ClassifyingObjects>& t) {
    PAGELUME_FIELDS(t, stockPile, Boxes, amp, freq, duration);
    PAGELUME_OPERATIONS(t, EnableStockPileChild, DisableStockPileChild);
}
