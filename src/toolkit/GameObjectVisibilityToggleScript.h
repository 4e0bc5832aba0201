#pragma once
// One of a group of sibling toggles: a tap shows this toggle's object and hides
// those of every other toggle under the same parent ("VisibilityToHidden").
#include "platform/engine/Behaviour.h"
#include "platform/engine/Ref.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/TypeBuilder.h"

class GameObjectVisibilityToggleScript final : public engine::Behaviour {
public:
    static void Describe(engine::TypeBuilder<GameObjectVisibilityToggleScript>& t);

    /// Editor-set: the object shown and hidden.
    engine::Ref<engine::SceneObject> gameObjOfInterest;
    bool isVisible = false;

    /// Hides the object (sent to the whole group).
    void VisibilityToHidden();

    void OnMouseDown() override;
};
