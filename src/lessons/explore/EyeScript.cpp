/*
 * Answers a tap on a trigger collider by enabling both animators, then destroys only the sphere
 * collider, leaving the eye object itself in place; missing holders or components are skipped.
 */
#include "lessons/explore/EyeScript.h"

#include "platform/engine/animation/Animator.h"
#include "platform/engine/physics/SphereCollider.h"

namespace {

void EnableAnimator(const ObjectRef& holder) {
    if (auto* animator = holder ? holder->GetComponent<engine::Animator>() : nullptr) animator->SetEnabled(true);
}

}  // namespace

void EyeScript::OnTapped(engine::SceneObject& hit) {
    const auto* collider = hit.GetComponent<engine::Collider>();
    if (!collider || !collider->isTrigger) return;
    EnableAnimator(wholeEye);
    EnableAnimator(crossSection);
    if (auto* sphere = wholeEye ? wholeEye->GetComponent<engine::SphereCollider>() : nullptr) engine::Destroy(sphere);
}
