/*
 * Scales the turn by frame time, so its speed doesn't depend on frame rate.
 */
#include "lessons/motion/RandomRotate.h"

#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"

void RandomRotate::Update() { transform().Rotate(engine::Vector3(60) * rotateSpeed * engine::Time::deltaTime()); }
