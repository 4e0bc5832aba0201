/*
 * Handles a tap for the derived buttons: it resets the group, marks this button as played, then
 * calls the derived PlaySound. The group is whatever sits under the same parent, reached by a
 * broadcast of BackToIdle.
 */
#include "toolkit/SoundButton.h"

#include "platform/engine/Messages.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/TypeBuilder.h"
#include "platform/engine/render/SpriteRenderer.h"

void SoundButton::OnMouseDown() {
    if (isPlayed && !isReclickable) return;
    engine::Transform* parent = transform().parent();
    engine::BroadcastMessage(parent ? parent->sceneObject() : sceneObject(), "BackToIdle", {},
                             engine::SendMessageOptions::DontRequireReceiver);
    // Must follow the broadcast, which also reaches this button and would otherwise clear the flag
    // and the colour again.
    isPlayed = true;
    ChangePlayAudioButtonColor(buttonCickedColor);
    PlaySound();
}

void SoundButton::BackToIdle() {
    isPlayed = false;
    ChangePlayAudioButtonColor(engine::Color::White());
}

void SoundButton::ChangePlayAudioButtonColor(engine::Color newColor) {
    for (engine::SpriteRenderer* sprite : sceneObject().GetComponentsInChildren<engine::SpriteRenderer>())
        sprite->color = newColor;
}

void SoundButton::Describe(engine::TypeBuilder<SoundButton>& t) {
    PAGELUME_FIELDS(t, buttonCickedColor, isReclickable);
    PAGELUME_OPERATIONS(t, BackToIdle, ChangePlayAudioButtonColor);
}
