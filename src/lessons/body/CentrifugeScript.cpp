/*
 * Runs one blood-separation cycle as a chain of frame tasks. OnTapped accepts only the test tube
 * and sets running_, then Separate awaits MoveCover, Spin and EaseScaleTo in turn, so each stage
 * starts when the one before has ended. running_ stays true and the tube's collider off until the
 * last steps, which make the cycle ready for another tap.
 */
#include "lessons/body/CentrifugeScript.h"

#include <charconv>
#include <cmath>
#include <string>

#include "lessons/common/AnimationWait.h"
#include "lessons/common/LessonLabel.h"
#include "lessons/common/LessonTap.h"
#include "platform/engine/Transform.h"
#include "platform/engine/physics/Collider.h"

using namespace engine;

namespace {

// The first object under root (root included) that carries a label, or null.
SceneObject* LabelUnder(SceneObject* root) {
    // A null root comes back as null here; otherwise a parent is tested before its children, depth
    // first.
    if (!root || LessonLabel::HasLabel(root)) return root;
    for (Transform* child : root->transform().children())
        if (SceneObject* found = LabelUnder(&child->sceneObject())) return found;
    return nullptr;
}

void Colour(const std::shared_ptr<Material>& material, const Color& colour) {
    if (material) material->SetColor("_Color", colour);
}

// Moves the object's scale toward target by factor of the remaining distance each
// frame, until within tolerance, then sets it exactly.
FrameTask EaseScaleTo(ObjectRef object, Vector3 target, float factor, float tolerance) {
    while (object) {
        Transform& t = object->transform();
        const Vector3 scale = t.localScale();
        // Factor 0.2 from 0 to 1 gives 0.2, 0.36, 0.488 and so on: the gap shrinks but does not
        // close, hence the tolerance. The pace depends on the frame rate.
        if (glm::length(target - scale) <= tolerance) {
            t.SetLocalScale(target);
            co_return;
        }
        t.SetLocalScale(scale + factor * (target - scale));
        co_await NextFrame();
    }
}

// The object's scale with its height replaced.
Vector3 WithHeight(const ObjectRef& object, float height) {
    Vector3 scale = object ? object->transform().localScale() : Vector3(1);
    scale.y = height;
    return scale;
}

int NumberOn(const ObjectRef& label) {
    const std::string text = LessonLabel::PlainText(label.get());
    // Stays 0 when the text does not start with a number.
    int value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

}  // namespace

void CentrifugeScript::Start() {
    layerLabels_ = {LabelUnder(plasmaLayer.get()), LabelUnder(whiteCellLayer.get()), LabelUnder(redCellLayer.get())};
    Colour(wholeBloodMaterial, wholeBloodColor);
    Colour(plasmaMaterial, plasmaColor);
    Colour(whiteCellMaterial, whiteCellColor);
    Colour(redCellMaterial, redCellColor);
    ObjectSwitch::SetShown({plasmaLayer, whiteCellLayer, redCellLayer}, false);
    ObjectSwitch::SetShown(wholeBlood, true);
}

void CentrifugeScript::OnTapped(SceneObject& hit) {
    if (running_ || &hit != testTube.get()) return;
    running_ = true;
    StartTask(Separate());
}

FrameTask CentrifugeScript::Separate() {
    SetTubeCollider(false);
    co_await MoveCover("CloseCover");
    co_await Spin();
    co_await Seconds(0.1f);
    // Spin counts down from whatever the label shows, so the next cycle needs the 10 back.
    LessonLabel::SetText(timer.get(), "10");
    ObjectSwitch::SetShown(wholeBlood, false);
    ObjectSwitch::SetShown({plasmaLayer, whiteCellLayer, redCellLayer}, true);
    co_await MoveCover("OpenCover");
    for (const ObjectRef& label : layerLabels_) co_await EaseScaleTo(label, WithHeight(label, 0.1f), 0.2f, 0.001f);
    co_await NextPointerPress();
    for (const ObjectRef& label : layerLabels_) co_await EaseScaleTo(label, WithHeight(label, 0), 0.4f, 0.001f);

    // With the animator off, it cannot overwrite the scale set here. tubeScale is read before the
    // shrink, which would otherwise lose the full size.
    if (anim) anim->SetEnabled(false);
    const Vector3 tubeScale = testTube ? testTube->transform().localScale() : Vector3(1);
    co_await EaseScaleTo(testTube, Vector3(0), 0.2f, 0.01f);
    ObjectSwitch::SetShown(wholeBlood, true);
    co_await EaseScaleTo(testTube, tubeScale, 0.2f, 0.01f);
    if (anim) {
        anim->SetEnabled(true);
        anim->SetTrigger("NewTestTube");
    }
    SetTubeCollider(true);
    running_ = false;
}

FrameTask CentrifugeScript::Spin() {
    int count = NumberOn(timer);
    for (int frame = 1; frame <= 360; ++frame) {
        if (chamber) chamber->transform().Rotate(Vector3(0, 75, 0));
        // 360 frames in steps of 36 make ten ticks, so a label of 10 ends at 0.
        if (frame % 36 == 0) LessonLabel::SetText(timer.get(), std::to_string(--count));
        co_await NextFrame();
    }
}

FrameTask CentrifugeScript::MoveCover(std::string trigger) {
    if (!anim) co_return;
    anim->SetTrigger(trigger);
    // Gives the animator the rest of the frame to take the trigger, so the wait below does not
    // measure the earlier animation.
    co_await EndOfFrame();
    co_await AnimationFinished(anim.get());
}

void CentrifugeScript::SetTubeCollider(bool enabled) {
    if (Collider* collider = testTube ? testTube->GetComponent<Collider>() : nullptr) collider->SetEnabled(enabled);
}
