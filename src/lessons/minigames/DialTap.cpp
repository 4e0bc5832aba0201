/*
 * Turns the dial once per press, up to maxDialCount presses, and appends to the number label after
 * a turn. Near the end of the count it stops the dial tone and starts the ring unless that is
 * already playing.
 */
#include "lessons/minigames/DialTap.h"

#include <glm/gtc/quaternion.hpp>

#include "lessons/common/LessonLabel.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"

using namespace engine;

void DialTap::OnEnable() { dialCount = 0; }

void DialTap::OnMouseDown() {
    // Refusing presses during a turn also ensures that Turn reads a true resting rotation.
    if (isTurning || dialCount >= maxDialCount) return;
    ++dialCount;
    if (click) click->Play();
    StartTask(Turn());
}

FrameTask DialTap::Turn() {
    isTurning = true;
    const Quaternion rest = transform().localRotation();
    for (float elapsed = 0; elapsed < 1.5f; elapsed += Time::deltaTime()) {
        // Half a turn in 1.5 seconds: at 0.75 s the dial stands at 90 degrees.
        transform().SetLocalRotation(rest * glm::angleAxis(glm::radians(180 * elapsed / 1.5f), Vector3(0, 0, 1)));
        co_await NextFrame();
    }
    // Restoring the saved rotation exactly keeps errors from building up over turns.
    transform().SetLocalRotation(rest);
    isTurning = false;
    if (dialCount < static_cast<int>(DialArray.size()))
        LessonLabel::SetText(numberLabel.get(), LessonLabel::Text(numberLabel.get()) + DialArray[dialCount]);
    if (dialCount >= maxDialCount - 1) {
        if (dialTone) dialTone->Stop();
        if (ring && !ring->isPlaying()) ring->Play();
    }
}
