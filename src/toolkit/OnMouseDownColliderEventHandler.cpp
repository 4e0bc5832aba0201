/*
 * Turns collider taps into calls on the authored events, with eventInvokeState choosing how many
 * fire per tap. The two sequential modes share currentEventIndex; the simultaneous mode ignores
 * it. The remaining methods are operations those events can be bound to.
 */
#include "toolkit/OnMouseDownColliderEventHandler.h"

#include "platform/engine/Transform.h"
#include "toolkit/MainChannel.h"

void OnMouseDownColliderEventHandler::Describe(engine::TypeBuilder<OnMouseDownColliderEventHandler>& t) {
    t.Field("enabled", &OnMouseDownColliderEventHandler::enabled);
    PAGELUME_FIELDS(t, eventInvokeState, events);
    PAGELUME_OPERATIONS(t, PlaySound, Extension_SetChildAndRetainInitTrans);
}

void OnMouseDownColliderEventHandler::OnMouseDown() {
    const int count = static_cast<int>(events.size());
    if (count == 0) return;
    switch (eventInvokeState) {
        case EventInvokeState::Sequential:
            // After the last event further taps do nothing, since no method here resets the index.
            if (currentEventIndex >= count) return;
            events[currentEventIndex++].Invoke();
            break;
        case EventInvokeState::SequentialLoop:
            if (currentEventIndex >= count) currentEventIndex = 0;
            events[currentEventIndex].Invoke();
            // Wraps to the start: with three events, index 2 becomes (2 + 1) % 3 = 0.
            currentEventIndex = (currentEventIndex + 1) % count;
            break;
        case EventInvokeState::Simultaneous:
            for (const auto& event : events) event.Invoke();
            break;
    }
}

void OnMouseDownColliderEventHandler::PlaySound(std::string clipName) { PlayOnMainChannel(clipName); }

void OnMouseDownColliderEventHandler::Extension_SetChildAndRetainInitTrans(engine::SceneObject* child) {
    if (!child) return;
    engine::Transform& moved = child->transform();
    // Read before SetParent, because local values are relative to the parent and may change with
    // it.
    const engine::Vector3 position = moved.localPosition(), scale = moved.localScale();
    const engine::Quaternion rotation = moved.rotation();
    moved.SetParent(&transform());
    moved.SetLocalPosition(position);
    moved.SetLocalScale(scale);
    moved.SetRotation(rotation);
}
