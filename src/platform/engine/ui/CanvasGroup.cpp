/*
 * Combines the groups from an object up to the root into one state, starting from full opacity
 * with both switches on, so an object under no group is unrestricted.
 */
#include "platform/engine/ui/CanvasGroup.h"

#include "platform/engine/SceneObject.h"
#include "platform/engine/TypeBuilder.h"

namespace engine {

void CanvasGroup::Describe(TypeBuilder<CanvasGroup>& t) {
    PAGELUME_FIELDS(t, alpha, interactable, blocksRaycasts, ignoreParentGroups);
}

CanvasGroup::State CanvasGroup::StateAt(const SceneObject& object) {
    State state;
    for (const Transform* t = &object.transform(); t; t = t->parent()) {
        bool stop = false;
        for (CanvasGroup* group : t->sceneObject().GetComponents<CanvasGroup>()) {
            if (!group->IsActiveAndEnabled()) continue;
            state.alpha *= group->alpha;
            state.interactable = state.interactable && group->interactable;
            state.blocksRaycasts = state.blocksRaycasts && group->blocksRaycasts;
            // Only noted here and acted on after the loop, so other groups on the same object
            // still count: two alphas of 0.5 give 0.25.
            stop = stop || group->ignoreParentGroups;
        }
        if (stop) break;
    }
    return state;
}

}  // namespace engine
