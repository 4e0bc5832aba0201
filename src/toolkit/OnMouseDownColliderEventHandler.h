#pragma once
// A tap on its collider fires authored events: one after another, one after
// another in a loop, or all at once.
#include <string>
#include <vector>

#include "platform/engine/Behaviour.h"
#include "platform/engine/CallbackList.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/TypeBuilder.h"

enum class EventInvokeState { Sequential = 0, SequentialLoop = 1, Simultaneous = 2 };

class OnMouseDownColliderEventHandler final : public engine::Behaviour {
public:
    static void Describe(engine::TypeBuilder<OnMouseDownColliderEventHandler>& t);

    /// Editor-set: how taps fire the events.
    EventInvokeState eventInvokeState = EventInvokeState::Simultaneous;
    /// Editor-set: the events.
    std::vector<engine::CallbackList<>> events;
    /// The next event of the sequential modes.
    int currentEventIndex = 0;

    /// For binding in the events: plays the clip of that name on the main channel.
    void PlaySound(std::string clipName);
    /// For binding in the events: moves child under this object keeping its
    /// local position and scale values and its world rotation.
    void Extension_SetChildAndRetainInitTrans(engine::SceneObject* child);

    void OnMouseDown() override;
};
