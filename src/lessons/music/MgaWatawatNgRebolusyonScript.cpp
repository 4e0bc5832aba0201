/*
 * Keeps one flag of a group chosen. A tap broadcasts BackToIdle through the group, this flag
 * included, and only then marks itself played and raises its pole flags; the other order would
 * undo the choice.
 */
#include "lessons/music/MgaWatawatNgRebolusyonScript.h"

#include "lessons/common/LessonSound.h"
#include "platform/engine/Messages.h"
#include "platform/engine/Transform.h"
#include "platform/engine/render/SpriteRenderer.h"

void MgaWatawatNgRebolusyonScript::OnMouseDown() {
    if (isPlayed && !isReclickable) return;
    // The flags of a group stand under one object, each on its own pole object.
    engine::Transform* group = &transform();
    // Climbs at most two levels and stops early at a root: with a single parent, that parent is
    // taken as the group.
    for (int up = 0; up < 2 && group->parent(); ++up) group = group->parent();
    engine::BroadcastMessage(group->sceneObject(), "BackToIdle", {}, engine::SendMessageOptions::DontRequireReceiver);
    isPlayed = true;
    ObjectSwitch::SetShown(poleFlags, true);
    LessonSound::PlayOnMain(clip);
}

void MgaWatawatNgRebolusyonScript::BackToIdle() {
    isPlayed = false;
    ObjectSwitch::SetShown(poleFlags, false);
}

void MgaWatawatNgRebolusyonScript::ChangePlayAudioButtonColor(engine::Color color) {
    for (engine::SpriteRenderer* sprite : sceneObject().GetComponentsInChildren<engine::SpriteRenderer>())
        sprite->color = color;
}
