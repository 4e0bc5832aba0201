/*
 * Routes the first touch to whichever of four things is out, as named by activeObject. Began
 * either changes the thing through Choose or starts a press, Moved deforms the thing out, and
 * Ended settles which way the clay changes next. Deformation is kept in blend shape weights, while
 * animator triggers show, hide, break and tear. The gate holds back new presses and drags after a
 * choice, a break or a tear.
 */
#include "lessons/matter/ARChangeMatterController.h"

#include <algorithm>
#include <cmath>

#include "lessons/common/LessonTap.h"
#include "platform/engine/Time.h"
#include "platform/engine/animation/Animator.h"
#include "platform/engine/input/Input.h"
#include "platform/engine/render/SkinnedMeshRenderer.h"

using namespace engine;

namespace {

constexpr int kPaperShapes = 8;
constexpr float kTearAt = 50;

// Null for a missing object or one without a skin; Shape then reads 0 and SetShape does nothing.
SkinnedMeshRenderer* SkinOf(const SceneObject* thing) {
    return thing ? thing->GetComponentInChildren<SkinnedMeshRenderer>(true) : nullptr;
}

}  // namespace

void ARChangeMatterController::Awake() { mainCam = LessonTap::FirstCamera(); }

void ARChangeMatterController::Update() {
    gate.Tick(Time::deltaTime());
    if (Input::touchCount() > 0) {
        const Touch touch = Input::GetTouch(0);
        if (touch.phase == TouchPhase::Began) Began(touch.position);
        if (touch.phase == TouchPhase::Moved && gate.canInput) Moved(std::abs(touch.deltaPosition.y));
        // A release counts even while the gate is closed; otherwise pressOnObject would stay set
        // and the garter would not spring back.
        if (touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled) Ended();
    }
    // The garter springs back while no press holds it.
    if (!pressOnObject && activeObject == "garter")
        SetShape(garter, 0, std::max(0.0f, Shape(garter, 0) - Time::deltaTime() * returnSpeed));
}

void ARChangeMatterController::Began(Vector2 screenPoint) {
    if (!gate.canInput || !mainCam || LessonTap::OnScreenControl(screenPoint)) return;
    const SceneObject* hit = LessonTap::HitAt(*mainCam, screenPoint);
    if (!hit) return;
    // The tap that brings a thing out is not yet a press on it. A name that is none of the four
    // also goes to Choose, which puts the shown thing away and brings out nothing.
    if (hit->name != activeObject) {
        Choose(hit->name);
        return;
    }
    pressOnObject = true;
    if (activeObject == "choco") BreakChocolate();
}

void ARChangeMatterController::Choose(const std::string& name) {
    gate.Close(1);
    // PutAway works on activeObject, so it must run before the name changes.
    PutAway();
    activeObject = name;
    if (Thing(name)) Trigger(name, "show" + name);
}

void ARChangeMatterController::BreakChocolate() {
    gate.Close(1);
    // Five presses fire "break1" to "break5"; the sixth brings the new bar and starts the count
    // again.
    if (breakLevel >= 5) {
        breakLevel = 0;
        Trigger("choco", "spawnchoco");
        return;
    }
    ++breakLevel;
    Trigger("choco", "break" + std::to_string(breakLevel));
}

void ARChangeMatterController::Moved(float verticalMovement) {
    if (activeObject == "garter") {
        // A movement that would reach 100 is dropped whole, not cut short: at 95, a movement of 10
        // leaves 95.
        if (const float stretched = Shape(garter, 0) + verticalMovement; stretched < 100) SetShape(garter, 0, stretched);
    } else if (activeObject == "clay") {
        const float weight = Shape(clay, 0);
        // Flat clay loses a tenth of the distance dragged. Round clay flattens by time instead,
        // returnSpeed points per second of movement, however far the finger goes.
        if (clayFlat)
            SetShape(clay, 0, std::max(0.0f, weight - verticalMovement / 10));
        else if (weight < 100)
            SetShape(clay, 0, std::min(100.0f, weight + Time::deltaTime() * returnSpeed));
    } else if (activeObject == "paper" && !paperTorn) {
        // A fifth of the movement counts, up or down alike, so 250 units of drag add up to the
        // tear at 50.
        paperStretch = std::min(kTearAt, paperStretch + verticalMovement / 5);
        SetPaperShapes(paperStretch);
        if (paperStretch >= kTearAt) {
            // Set before the task starts, so that no further drag can begin a second NewPaper.
            paperTorn = true;
            Trigger("paper", "tornpaper");
            gate.Close();
            StartTask(NewPaper());
        }
    }
}

void ARChangeMatterController::Ended() {
    pressOnObject = false;
    const float weight = Shape(clay, 0);
    // Moved clamps the weight to exactly 100 or 0, so equality works here. Clay let go in between
    // keeps its direction.
    if (weight == 100) clayFlat = true;
    if (weight == 0) clayFlat = false;
}

// The torn sheet stays for one second; then the shapes return to 0 and the new sheet is called.
// Drags and taps count again only after another second.
FrameTask ARChangeMatterController::NewPaper() {
    co_await Seconds(1);
    paperStretch = 0;
    SetPaperShapes(0);
    Trigger("paper", "spawnpaper");
    co_await Seconds(1);
    paperTorn = false;
    gate.canInput = true;
}

void ARChangeMatterController::PutAway() {
    if (!Thing(activeObject)) return;
    if (activeObject == "garter" || activeObject == "clay") SetShape(activeObject == "garter" ? garter : clay, 0, 0);
    if (activeObject == "paper") {
        paperStretch = 0;
        SetPaperShapes(0);
    }
    if (activeObject == "choco") breakLevel = 0;
    Trigger(activeObject, "hide" + activeObject);
}

SceneObject* ARChangeMatterController::Thing(const std::string& name) const {
    if (name == "garter") return garter.get();
    if (name == "clay") return clay.get();
    if (name == "paper") return paper.get();
    if (name == "choco") return choco.get();
    return nullptr;
}

void ARChangeMatterController::Trigger(const std::string& thing, const std::string& trigger) const {
    const SceneObject* object = Thing(thing);
    if (auto* animator = object ? object->GetComponentInChildren<Animator>(true) : nullptr) animator->SetTrigger(trigger);
}

float ARChangeMatterController::Shape(const ObjectRef& thing, int index) const {
    const SkinnedMeshRenderer* skin = SkinOf(thing.get());
    return skin ? skin->GetBlendShapeWeight(index) : 0;
}

void ARChangeMatterController::SetShape(const ObjectRef& thing, int index, float weight) const {
    if (SkinnedMeshRenderer* skin = SkinOf(thing.get())) skin->SetBlendShapeWeight(index, weight);
}

// A stretch of 3 gives shapes 0, 1 and 2 the weights 3, 2 and 1 and the rest 0; at the tear they
// stand at 50 down to 43.
void ARChangeMatterController::SetPaperShapes(float stretch) const {
    // Shape k follows the stretch k points behind, so the paper gives way in turn.
    for (int k = 0; k < kPaperShapes; ++k) SetShape(paper, k, std::max(0.0f, stretch - static_cast<float>(k)));
}
