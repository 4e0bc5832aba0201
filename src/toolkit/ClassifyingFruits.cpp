/*
 * Awake gathers the items and presents one at random; each touch then runs CompareStart as its own
 * task. Movement, pulsing and bumping are separate tasks that advance once a frame and coordinate
 * through currentFocused and sorting_. Setting sorting_ stops the item's approach and pulse, and
 * clearing it lets the next item be presented. Steps cover a fixed share of the remaining way, so
 * motions slow towards their goal and their speed follows the frame rate.
 */
#include "toolkit/ClassifyingFruits.h"

#include <algorithm>

#include "platform/engine/Random.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/TypeBuilder.h"
#include "platform/engine/physics/Collider.h"
#include "platform/engine/render/Renderer.h"
#include "toolkit/ScreenTap.h"

using engine::Ref;
using engine::SceneObject;
using engine::Vector3;

namespace {

/// One frame's step of the eased motions: the factor of the way left.
Vector3 Toward(const Vector3& from, const Vector3& to, float factor) { return glm::mix(from, to, std::clamp(factor, 0.0f, 1.0f)); }

void SetColliderEnabled(SceneObject& object, bool value) {
    if (auto* collider = object.GetComponent<engine::Collider>()) collider->SetEnabled(value);
}

}  // namespace

void ClassifyingFruits::Awake() {
    if (stockPile)
        for (engine::Transform* child : stockPile->transform().children()) stocks.push_back(&child->sceneObject());
    Present(engine::Random::Range(0, static_cast<int>(stocks.size())));
}

void ClassifyingFruits::Present(int index) {
    // This check also covers an empty stock, for which no index is valid.
    if (index < 0 || index >= static_cast<int>(stocks.size()) || !stocks[index]) return;
    currentFocused = stocks[index];
    currentFocused->SetActive(true);
    StartTask(ObjecttoCenter(currentFocused));
    for (engine::Renderer* renderer : currentFocused->GetComponentsInChildren<engine::Renderer>(true))
        if (engine::Material* material = renderer->material()) material->SetFloat("_Glossiness", 0.75f);
}

void ClassifyingFruits::Update() {
    if (ScreenTap::TouchBegan()) StartTask(CompareStart());
}

engine::FrameTask ClassifyingFruits::CompareStart() {
    // Refusing taps during a sort keeps a second one from sending the same item off twice.
    if (stocks.empty() || sorting_) co_return;
    const auto hit = ScreenTap::Cast();
    if (!hit || !currentFocused) co_return;
    Ref<SceneObject> bin = &hit->sceneObject();
    // The item's own collider is no bin, although its name contains itself.
    const bool isItem = bin->transform().IsChildOf(&currentFocused->transform());
    // The bin's name may stand anywhere in the item's name: "RedApple" fits a bin named "Apple".
    if (isItem || currentFocused->name.find(bin->name) == std::string::npos) {
        StartTask(ScaleByMultiplier(bin, 0.75f));
        co_return;
    }
    StartTask(ScaleByMultiplier(bin, 1.2f));
    sorting_ = true;
    const Ref<SceneObject> sorted = currentFocused;
    // The bin's position is read once, here, so the item flies to where the bin was when tapped.
    co_await ObjecttoBox(sorted, bin->transform().position());
    // The flag must drop before Present, because the new item's approach and pulse both stop while
    // it is set.
    sorting_ = false;
    std::erase(stocks, sorted);
    if (!stocks.empty()) Present(engine::Random::Range(0, static_cast<int>(stocks.size())));
}

engine::FrameTask ClassifyingFruits::ObjecttoCenter(Ref<SceneObject> item) {
    // An item sent to its bin on the way stops coming to the centre (and does not pulse).
    while (item && center && !sorting_ &&
           glm::distance(item->transform().position(), center->transform().position()) > 0.1f) {
        // A tenth of the remaining way per frame: from 1 unit away it takes 22 steps to come
        // within 0.1.
        item->transform().SetPosition(Toward(item->transform().position(), center->transform().position(), 0.1f));
        co_await engine::NextFrame();
    }
    if (!sorting_) StartTask(PulseCurrent(currentFocused));
}

engine::FrameTask ClassifyingFruits::PulseCurrent(Ref<SceneObject> item) {
    if (!item) co_return;
    // The scale on entry is the one the pulse returns towards, so it is read before the first
    // step.
    const Vector3 rest = item->transform().localScale();
    const Vector3 big = rest * 1.5f;
    // It pulses while it is presented, until it is sent to its bin.
    const auto presented = [this, item] { return item && currentFocused == item && !sorting_; };
    while (presented()) {
        for (const Vector3& goal : {big, rest})
            while (presented() && glm::distance(item->transform().localScale(), goal) > 0.1f) {
                item->transform().SetLocalScale(Toward(item->transform().localScale(), goal, 0.02f));
                co_await engine::NextFrame();
            }
    }
}

engine::FrameTask ClassifyingFruits::ObjecttoBox(Ref<SceneObject> item, Vector3 position) {
    // Position and scale use the same factor, so they shrink together: from 10 units away the item
    // arrives after 45 frames at about a tenth of its size. The loop stops 1 unit short, and
    // hiding the item covers the rest.
    while (item && glm::distance(item->transform().position(), position) > 1) {
        engine::Transform& t = item->transform();
        t.SetPosition(Toward(t.position(), position, 0.05f));
        t.SetLocalScale(Toward(t.localScale(), Vector3(0), 0.05f));
        co_await engine::NextFrame();
    }
    if (item) item->SetActive(false);
}

engine::FrameTask ClassifyingFruits::ScaleByMultiplier(Ref<SceneObject> object, float factor) {
    if (!object) co_return;
    // With the collider off, a further tap cannot start a second scaling that would take a
    // half-changed size as its start.
    SetColliderEnabled(*object, false);
    const Vector3 start = object->transform().localScale();
    // At scale 1 and factor 0.75 the first goal is about 0.43 away and is reached to within 0.05
    // after 21 frames. The way back ends within the same tolerance, not exactly at the start.
    for (const Vector3& goal : {start * factor, start})
        while (object && glm::distance(object->transform().localScale(), goal) > 0.05f) {
            object->transform().SetLocalScale(Toward(object->transform().localScale(), goal, 0.1f));
            co_await engine::NextFrame();
        }
    if (object) SetColliderEnabled(*object, true);
}

void ClassifyingFruits::Describe(engine::TypeBuilder<ClassifyingFruits>& t) { PAGELUME_FIELDS(t, stockPile, center); }
