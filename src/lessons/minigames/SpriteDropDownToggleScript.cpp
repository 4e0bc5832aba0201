/*
 * Switches the panel between the scale saved in Awake and scaleValue times it; taps and messages
 * only set the target, and Update steps toward it.
 */
#include "lessons/minigames/SpriteDropDownToggleScript.h"

#include "platform/engine/Messages.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Transform.h"

using namespace engine;

void SpriteDropDownToggleScript::Awake() { closedScale_ = transform().localScale(); }

void SpriteDropDownToggleScript::Update() { slide_.Step(transform()); }

void SpriteDropDownToggleScript::OnMouseDown() {
    if (isOpen) {
        ToggleToHidden();
        return;
    }
    if (Transform* parent = transform().parent())
        BroadcastMessage(parent->sceneObject(), "ToggleToHidden", {}, SendMessageOptions::DontRequireReceiver);
    // Set after the broadcast, so a "ToggleToHidden" that reaches this panel too finds it closed
    // and does nothing.
    isOpen = true;
    slide_.MoveTo(closedScale_ * scaleValue);
}

void SpriteDropDownToggleScript::ToggleToHidden() {
    if (!isOpen) return;
    isOpen = false;
    slide_.MoveTo(closedScale_);
}
