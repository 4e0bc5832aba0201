/*
 * Each touch is judged against the item at currentItemIndex. A right answer moves that item to its
 * end transform, removes it from items and draws another; a wrong one leaves the list and the
 * index as they are. The shrinking list is the game's progress, and an empty one means it is
 * finished.
 */
#include "toolkit/CategorizerForTwo.h"

#include "platform/engine/Random.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/TypeBuilder.h"
#include "platform/engine/particles/ParticleSystem.h"
#include "platform/engine/ui/Text.h"
#include "toolkit/CategorizedName.h"
#include "toolkit/ScreenTap.h"

void CategorizerForTwo::Start() {
    for (const Item& item : items)
        if (item.gameObject) item.gameObject->SetActive(false);
    ShowNext();
}

void CategorizerForTwo::Update() {
    if (ScreenTap::TouchBegan()) StartCategorization();
}

void CategorizerForTwo::ShowNext() {
    // The last item of the list is never drawn while two or more remain.
    currentItemIndex = engine::Random::Range(0, static_cast<int>(items.size()) - 1);
    if (items.empty()) return;
    const Item& item = items[currentItemIndex];
    if (item.gameObject) item.gameObject->SetActive(true);
    if (itemText) itemText->text = item.gameObject ? CategorizedName::Label(item.gameObject->name) : "";
}

void CategorizerForTwo::StartCategorization() {
    if (items.empty()) return;  // finished: later taps do nothing
    const auto hit = ScreenTap::Cast();
    if (!hit) return;
    const engine::SceneObject& bin = hit->sceneObject();
    const Item item = items[currentItemIndex];
    // The match is exact and case sensitive: "Fruit_Mango" fits a bin named "Fruit" but not
    // "Fruits". An item without an object fits no bin.
    if (!item.gameObject || CategorizedName::Category(item.gameObject->name) != bin.name) {
        Burst(engine::Color::Red(), bin.transform());
        return;
    }
    Burst(engine::Color::Green(), bin.transform());
    engine::Transform& placed = item.gameObject->transform();
    // With the local pose reset after parenting, the item takes on the position, rotation and
    // scale of endTrans.
    placed.SetParent(item.endTrans.get(), false);
    placed.SetLocalPosition(engine::Vector3(0));
    placed.SetLocalRotation(engine::Quaternion(1, 0, 0, 0));
    placed.SetLocalScale(engine::Vector3(1));
    // Erasing shifts the later items down, so currentItemIndex is stale until ShowNext draws
    // again.
    items.erase(items.begin() + currentItemIndex);
    if (!items.empty())
        ShowNext();
    else if (itemText)
        itemText->text = R"(<color="yellow">FINISHED!</color>)";
}

void CategorizerForTwo::Burst(engine::Color colour, const engine::Transform& at) {
    engine::ParticleSystem* burst = answerPfx.get();
    if (!burst) return;
    burst->settings.startColor = colour;
    // This copies a local position, so the burst lands on the bin when both have the same parent
    // space.
    burst->transform().SetLocalPosition(at.localPosition());
    burst->Play();
}

void CategorizerForTwo::Item::Describe(engine::TypeBuilder<Item>& t) { PAGELUME_FIELDS(t, gameObject, endTrans); }

void CategorizerForTwo::Describe(engine::TypeBuilder<CategorizerForTwo>& t) {
    PAGELUME_FIELDS(t, items, answerPfx, itemText);
    PAGELUME_OPERATIONS(t, StartCategorization);
}
