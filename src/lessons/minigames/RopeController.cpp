/*
 * Builds a chain of physics joints from this object through the copied segments to the end point,
 * and lets a finger move that end. MakeRope fills segments, which also marks that a rope exists,
 * and stores the end point's height in centreY_ as the middle of the range Update allows.
 * ClearRope must empty the list before another rope can be built.
 */
#include "lessons/minigames/RopeController.h"

#include <algorithm>

#include "platform/engine/Template.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/engine/input/Input.h"
#include "platform/engine/physics/Joint.h"
#include "platform/engine/physics/Rigidbody.h"

using namespace engine;

namespace {
// Without a joint on from, or without a to object, nothing is linked.
void Link(const SceneObject* from, const SceneObject* to) {
    Joint* joint = from ? from->GetComponent<Joint>() : nullptr;
    if (joint && to) joint->connectedBody = to->GetComponent<Rigidbody>();
}
}  // namespace

void RopeController::MakeRope() {
    if (!segment || !segments.empty()) return;  // one rope at a time
    // The controller is the first link, so its own joint holds segment 0.
    const SceneObject* previous = &sceneObject();
    for (int i = 0; i < length; ++i) {
        SceneObject* piece = Instantiate(*segment, &transform());
        if (!piece) return;  // the template does not copy: the error is logged
        piece->transform().SetLocalScale(Vector3(ropeSize));
        piece->transform().SetLocalPosition(Vector3(gapDistance * static_cast<float>(i), 0, 0));
        piece->SetActive(true);
        Link(previous, piece);
        segments.emplace_back(piece);
        previous = piece;
    }
    if (!endPoint) return;
    Transform& end = endPoint->transform();
    // The segments lie in this object's scaled space, hence the factor: 10 segments 0.1 apart at
    // scale 2 put the end 2 units along x.
    end.SetLocalPosition(Vector3(transform().localPosition().x + gapDistance * static_cast<float>(length) * transform().localScale().x,
                                 end.localPosition().y, end.localPosition().z));
    Link(previous, endPoint.get());
    centreY_ = end.localPosition().y;
}

void RopeController::ClearRope() {
    for (auto piece = segments.rbegin(); piece != segments.rend(); ++piece)
        if (*piece) Destroy(piece->get());
    segments.clear();
}

void RopeController::Update() {
    if (!endPoint || Input::touchCount() == 0) return;
    const Touch touch = Input::GetTouch(0);
    if (touch.phase != TouchPhase::Moved || touch.deltaPosition.y == 0) return;
    Vector3 at = endPoint->transform().localPosition();
    // Only the direction of the swipe counts, not its length: at moveSpeed 0.5 a 0.02 second frame
    // moves the end by 0.01.
    const float step = (touch.deltaPosition.y > 0 ? 1 : -1) * moveSpeed * Time::deltaTime();
    at.y = std::clamp(at.y + step, centreY_ - moveLimitY, centreY_ + moveLimitY);
    endPoint->transform().SetLocalPosition(at);
}
