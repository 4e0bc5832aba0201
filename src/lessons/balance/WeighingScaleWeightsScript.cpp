/*
 * Moves a weight between its resting place and a dial scale by passing control from animation to
 * physics and back. A tap blocks further taps and starts the animation; its end event starts the
 * piece's gravity, and contact with the platform starts the step that moves platform and needle.
 * Tapping a piece on the platform glides it up, which breaks the contact and runs the same step in
 * reverse. That step unblocks the taps when it ends.
 */
#include "lessons/balance/WeighingScaleWeightsScript.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include <glm/glm.hpp>

#include "platform/engine/Messages.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Transform.h"
#include "platform/engine/physics/Collision.h"

using namespace engine;

namespace {
bool IsPlatform(const SceneObject& object) {
    std::string name = object.name;
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
    return name == "platform";
}
}  // namespace

void WeighingScaleWeightsScript::OnEnable() {
    animator_ = sceneObject().GetComponent<Animator>();
    body_ = sceneObject().GetComponent<Rigidbody>();
}

void WeighingScaleWeightsScript::OnMouseDown() {
    if (isMoving) return;
    BroadcastIsMoving(true);
    if (isAtPlatform) {
        StopGravity();
        // Must be cleared before the piece moves off: OnCollisionExit ignores exits while it is
        // set, and PlatformStep takes its direction from it.
        isAtPlatform = false;
        StartTask(ReturnAboveScale());
        return;
    }
    goingToScale = true;
    if (animator_) {
        animator_->SetEnabled(true);
        animator_->SetTrigger("MoveToScale");
    }
}

FrameTask WeighingScaleWeightsScript::ReturnAboveScale() {
    Transform& place = transform();
    // Halves the remaining distance each frame, so the glide depends on frame count, not time:
    // from 0.1 away it takes four frames.
    while (glm::distance(place.localPosition(), initWeightPosOnTopOfScale) > 0.01f) {
        place.SetLocalPosition(glm::mix(place.localPosition(), initWeightPosOnTopOfScale, 0.5f));
        co_await NextFrame();
    }
    goingToScale = false;
    if (animator_) {
        animator_->SetEnabled(true);
        animator_->SetTrigger("MoveAwayFromScale");
    }
}

void WeighingScaleWeightsScript::OnAnimationFinished() {
    // The return animation ends here too; goingToScale is false by then, so gravity is not started
    // again.
    if (!goingToScale) return;
    if (animator_) animator_->SetEnabled(false);
    // Saved before gravity moves the piece, as the point ReturnAboveScale glides back to.
    initWeightPosOnTopOfScale = transform().localPosition();
    applyArtiGravity = true;
}

void WeighingScaleWeightsScript::FixedUpdate() {
    if (applyArtiGravity && body_) body_->AddForce(-transform().up() * 9.81f, ForceMode::Acceleration);
}

void WeighingScaleWeightsScript::StopGravity() {
    applyArtiGravity = false;
    if (body_) body_->SetVelocity(Vector3(0));
}

void WeighingScaleWeightsScript::OnCollisionEnter(const Collision& collision) {
    if (isAtPlatform || !IsPlatform(collision.sceneObject())) return;
    isAtPlatform = true;
    StartTask(PlatformStep(&collision.sceneObject().transform()));
}

void WeighingScaleWeightsScript::OnCollisionExit(const Collision& collision) {
    // While the piece counts as resting, a bounce off the platform must not raise it again.
    if (isAtPlatform || !IsPlatform(collision.sceneObject())) return;
    StartTask(PlatformStep(&collision.sceneObject().transform()));
}

FrameTask WeighingScaleWeightsScript::PlatformStep(Ref<Transform> platform) {
    // The needle: the first child of the second child of the platform's parent.
    Transform* scale = platform ? platform->parent() : nullptr;
    Transform* dial = scale && scale->childCount() > 1 ? scale->GetChild(1) : nullptr;
    Ref<Transform> needle = dial && dial->childCount() > 0 ? dial->GetChild(0) : nullptr;
    // Read once at the start. A weight of 2 lowers the platform by 0.2 and adds 72 degrees on
    // arrival; leaving applies the opposite.
    const float sign = isAtPlatform ? 1.0f : -1.0f;
    Vector3 angles = needle ? needle->localEulerAngles() : Vector3(0);
    const Vector3 targetAngles = angles + Vector3(0, sign * 36 * weightValue, 0);
    const float targetHeight = platform ? platform->localPosition().y - sign * 0.1f * weightValue : 0;
    // A fifth of the gap closes each frame; a gap of 0.1 takes 21 frames to fall within 0.001.
    while (platform && std::abs(platform->localPosition().y - targetHeight) > 0.001f) {
        Vector3 p = platform->localPosition();
        p.y += (targetHeight - p.y) * 0.2f;
        platform->SetLocalPosition(p);
        angles = glm::mix(angles, targetAngles, 0.2f);
        if (needle) needle->SetLocalEulerAngles(angles);
        co_await NextFrame();
    }
    // The loop watches the platform alone, so the needle is still short of its target (about 0.33
    // degrees for a weight of 1) and is set exactly here.
    if (needle) needle->SetLocalEulerAngles(targetAngles);
    BroadcastIsMoving(false);
}

void WeighingScaleWeightsScript::BroadcastIsMoving(bool value) {
    SceneObject* pieces = transform().parent() ? &transform().parent()->sceneObject() : &sceneObject();
    BroadcastMessage(*pieces, "ToggleIsMoving", Argument(value));
}
