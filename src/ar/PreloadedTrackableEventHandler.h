#pragma once
// The tracking handler of a sample-book image target: when the page is found it
// places a copy of the page's built-in experience on it; when lost it hides what
// the target shows and removes the copy.
#include "ar/TrackableEventHandler.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/TypeBuilder.h"

class PreloadedTrackableEventHandler final : public TrackableEventHandler {
public:
    static void Describe(engine::TypeBuilder<PreloadedTrackableEventHandler>& t);

    /// The built-in experience to copy onto the page, or empty.
    engine::Ref<engine::SceneObject> experience;
    /// The last two statuses reported.
    int m_PreviousStatus = 0;
    int m_NewStatus = 0;

    /// Told of every status change: detected, tracked and extended tracked count as found.
    void OnTrackableStateChanged(tracking::TrackingStatus previousStatus, tracking::TrackingStatus newStatus) override;
    /// Shows what the target carries and places a copy of the experience on it.
    void OnTrackingFound();
    /// Hides what the target carries and removes its first child.
    void OnTrackingLost();
};
