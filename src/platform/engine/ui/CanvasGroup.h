#pragma once
// A group over a UI subtree: its opacity, whether its controls can be used, and
// whether its graphics catch pointers at all (when not, pointers pass through
// to whatever lies beneath). Nested groups combine: opacities multiply, and
// either switch being off anywhere above switches it off, up to a group that
// ignores its parents.
#include "platform/engine/Behaviour.h"

namespace engine {

template <class T>
class TypeBuilder;

class SceneObject;

class CanvasGroup final : public Behaviour {
public:
    static void Describe(TypeBuilder<CanvasGroup>& t);

    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;

    /// What the enabled groups on an object and above it add up to.
    struct State {
        float alpha = 1;
        bool interactable = true;
        bool blocksRaycasts = true;
    };
    static State StateAt(const SceneObject& object);
};

}  // namespace engine
