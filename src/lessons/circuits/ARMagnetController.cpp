/*
 * Moves a magnet with the first finger and pushes the nails' rigid bodies toward it. Each frame
 * the touch is read before the forces are applied, so the pull uses the magnet's newest place. The
 * two halves share isAttracting, which the touch sets and the pull reads. Scatter serves both the
 * delayed first drop and the return of fallen nails.
 */
#include "lessons/circuits/ARMagnetController.h"

#include <glm/geometric.hpp>

#include "lessons/common/LessonTap.h"
#include "platform/engine/Random.h"
#include "platform/engine/Transform.h"
#include "platform/engine/input/Input.h"
#include "platform/engine/physics/Rigidbody.h"

using namespace engine;

void ARMagnetController::Awake() { mainCam = LessonTap::FirstCamera(); }

void ARMagnetController::Start() {
    if (magnet) magnet->transform().SetLocalPosition(Vector3(0, 0.5f, 0));
    ObjectSwitch::SetShown(magnet, false);
    ObjectSwitch::SetShown(nailSet, false);
    StartTask(ScatterAfterASecond());
}

FrameTask ARMagnetController::ScatterAfterASecond() {
    co_await Seconds(1);
    for (const ObjectRef& nail : nailSet) {
        // Empty entries in nailSet are passed over here and in Attract, so a gap in the list does
        // no harm to the other nails.
        if (!nail) continue;
        Scatter(*nail);
        ObjectSwitch::SetShown(nail, true);
    }
    ObjectSwitch::SetShown(magnet, true);
    isAttracting = false;
}

void ARMagnetController::Update() {
    FollowTouch();
    Attract();
}

void ARMagnetController::FollowTouch() {
    if (Input::touchCount() == 0) return;
    const Touch touch = Input::GetTouch(0);
    if (touch.phase == TouchPhase::Began) {
        // A press on a screen button is not the magnet's.
        followingTouch_ = !LessonTap::OnScreenControl(touch.position);
        // A touch refused here stays ignored until the next Began, even if it slides off the
        // button onto the page.
        if (!followingTouch_) return;
        isAttracting = true;
        PlaceMagnet(touch.position);
    } else if (touch.phase == TouchPhase::Moved && followingTouch_) {
        PlaceMagnet(touch.position);
    } else if ((touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled) && followingTouch_) {
        followingTouch_ = false;
        isAttracting = false;
        if (magnet) {
            Vector3 lifted = magnet->transform().localPosition();
            lifted.y = 0.5f;
            magnet->transform().SetLocalPosition(lifted);
        }
    }
}

void ARMagnetController::PlaceMagnet(Vector2 screenPoint) {
    if (!mainCam || !magnet) return;
    // When the ray meets nothing the magnet keeps its last place, while isAttracting stays as the
    // touch left it.
    const auto hit = LessonTap::RayAt(*mainCam, screenPoint);
    if (!hit) return;
    // The page's content stands so that the world offset's height is the magnet's depth.
    const Vector3 p = hit->point - transform().position();
    magnet->transform().SetLocalPosition(Vector3(p.x, 0.2f, p.y));
}

void ARMagnetController::Attract() {
    for (const ObjectRef& nail : nailSet) {
        // Nails still hidden before the first drop are left alone, so they are neither pulled nor
        // scattered early.
        if (!nail || !nail->activeInHierarchy()) continue;
        // The reach is measured between local positions, the pull between world ones. The force
        // grows with the gap: at strength 1 a gap of 0.5 gives 0.5, a gap of 0.1 only 0.1.
        if (isAttracting && magnet &&
            glm::distance(nail->transform().localPosition(), magnet->transform().localPosition()) <= attractDistance)
            if (auto* body = nail->GetComponent<Rigidbody>())
                body->AddForce(magnetStrength * (magnet->transform().position() - nail->transform().position()));
        if (nail->transform().localPosition().y < 0) Scatter(*nail);
    }
}

void ARMagnetController::Scatter(SceneObject& nail) const {
    auto* body = nail.GetComponent<Rigidbody>();
    if (body) {
        // Physics lets go of the body while it is placed by hand; clearing the velocity below
        // keeps a fallen nail from carrying its old speed into the new drop.
        body->isKinematic = true;
        body->useGravity = false;
    }
    nail.transform().SetLocalPosition(
        Vector3(Random::Range(-scatterRange, scatterRange), 0.2f, Random::Range(-scatterRange, scatterRange)));
    nail.transform().SetLocalRotation(Random::rotation());
    if (body) {
        body->SetVelocity(Vector3(0));
        body->isKinematic = false;
        body->useGravity = true;
    }
}
