/*
 * Shows one object of a sibling group at a time: a tap broadcasts a hide to everything under the
 * shared parent, then shows the tapped toggle's own object.
 */
#include "toolkit/GameObjectVisibilityToggleScript.h"

#include "platform/engine/Messages.h"
#include "platform/engine/Transform.h"

void GameObjectVisibilityToggleScript::Describe(engine::TypeBuilder<GameObjectVisibilityToggleScript>& t) {
    t.Field("enabled", &GameObjectVisibilityToggleScript::enabled);
    PAGELUME_FIELDS(t, gameObjOfInterest, isVisible);
    PAGELUME_OPERATIONS(t, VisibilityToHidden);
}

void GameObjectVisibilityToggleScript::VisibilityToHidden() {
    isVisible = false;
    if (gameObjOfInterest) gameObjOfInterest->SetActive(false);
}

void GameObjectVisibilityToggleScript::OnMouseDown() {
    if (isVisible) return;
    isVisible = true;
    engine::Transform* parent = transform().parent();
    engine::BroadcastMessage(parent ? parent->sceneObject() : sceneObject(), "VisibilityToHidden", {},
                             engine::SendMessageOptions::DontRequireReceiver);
    // Must follow the broadcast, which reaches this toggle too and hides its object.
    if (gameObjOfInterest) gameObjOfInterest->SetActive(true);
}
