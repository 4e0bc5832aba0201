/*
 * Gives one organism at a time the focus by broadcasting a message from the shared parent before
 * taking it. Taps and messages only set the target scale, which Update then approaches frame by
 * frame.
 */
#include "lessons/explore/FoodWebScript.h"

#include "lessons/common/Billboard.h"
#include "lessons/common/LessonTap.h"
#include "lessons/common/ParticleSwitch.h"
#include "platform/engine/Messages.h"
#include "platform/engine/Transform.h"

void FoodWebScript::Awake() {
    mainCam = LessonTap::FirstCamera();
    baseScale = transform().localScale();
    ObjectSwitch::SetShown(descText, false);
}

void FoodWebScript::OnMouseDown() {
    if (focused) return;
    engine::Transform* parent = transform().parent();
    // Sent before focused is set, since the message can reach this object too and would undo its
    // new focus.
    engine::BroadcastMessage(parent ? parent->sceneObject() : sceneObject(), "BecomeUnfocused", {},
                             engine::SendMessageOptions::DontRequireReceiver);
    focused = true;
    ObjectSwitch::SetShown(descText, true);
    // Scaling from baseScale keeps repeated taps from adding up: 0.5 becomes 0.7 each time.
    scale_.MoveTo(1.4f * baseScale);
    ParticleSwitch::Play(arrows);
}

void FoodWebScript::BecomeUnfocused() {
    focused = false;
    ObjectSwitch::SetShown(descText, false);
    scale_.MoveTo(baseScale);
    ParticleSwitch::StopAndClear(arrows);
}

void FoodWebScript::Update() {
    Billboard::FaceViewer(descText.get(), mainCam);
    scale_.Step(transform());
}
