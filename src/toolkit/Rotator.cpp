/*
 * Spins body, which may be a different object from the one holding this component, while the held
 * child is always the first one under this component's own object. Start records that child's
 * world rotation for Update to restore.
 */
#include "toolkit/Rotator.h"

#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"

void Rotator::Describe(engine::TypeBuilder<Rotator>& t) {
    t.Field("enabled", &Rotator::enabled);
    PAGELUME_FIELDS(t, body, rotateSpeed, affectChild);
}

engine::Transform* Rotator::FirstChild() const {
    return transform().childCount() > 0 ? transform().GetChild(0) : nullptr;
}

void Rotator::Start() {
    if (engine::Transform* child = FirstChild()) origfirstChildRot = child->rotation();
}

void Rotator::Update() {
    if (body) body->transform().Rotate(engine::Vector3(0, 1, 0), -rotateSpeed * engine::Time::deltaTime());
    // Comes after the spin, so a child carried along by body is put back within the same update.
    if (engine::Transform* child = FirstChild(); child && !affectChild) child->SetRotation(origfirstChildRot);
}
