/*
 * Multiplies the rate by frame time, so slow frames turn further.
 */
#include "lessons/motion/Spinner.h"

#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"

void Spinner::Update() { transform().Rotate(EulersPerSecond * engine::Time::deltaTime()); }
