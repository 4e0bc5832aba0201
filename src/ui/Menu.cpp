/*
 * Registers the two flags the stack reads and looks up the canvas on a screen's own object.
 */
#include "ui/Menu.h"

#include "platform/engine/SceneObject.h"
#include "platform/engine/TypeBuilder.h"
#include "platform/engine/ui/Canvas.h"

void Menu<void>::Describe(engine::TypeBuilder<Menu<>>& t) {
    PAGELUME_FIELDS(t, destroyWhenClosed, disableMenusUnderneath);
}

engine::Canvas* Menu<void>::canvas() const { return sceneObject().GetComponent<engine::Canvas>(); }
