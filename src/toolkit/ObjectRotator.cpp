/*
 * Turns the object by rotateSpeed times the frame time, negated, so a positive speed turns
 * opposite to ModelRotator's.
 */
#include "toolkit/ObjectRotator.h"

#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"

void ObjectRotator::Describe(engine::TypeBuilder<ObjectRotator>& t) {
    t.Field("enabled", &ObjectRotator::enabled);
    PAGELUME_FIELDS(t, rotateSpeed);
}

void ObjectRotator::Update() { transform().Rotate(engine::Vector3(0, 1, 0), -rotateSpeed * engine::Time::deltaTime()); }
