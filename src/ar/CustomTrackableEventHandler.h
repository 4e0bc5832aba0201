#pragma once
// The tracking handler of a downloaded book's image target: when the page is
// found it loads the page's experience from its bundle; when the page is lost, or
// the target object goes, it unloads the experience again.
#include "ar/TrackableEventHandler.h"
#include "core/records/PagelumeTrackable.h"
#include "platform/engine/TypeBuilder.h"

class CustomTrackableEventHandler final : public TrackableEventHandler {
public:
    static void Describe(engine::TypeBuilder<CustomTrackableEventHandler>& t);

    /// The target's entry of the target table; an empty record when it has none.
    PagelumeTrackable pagelumeTrackable;

    /// Told of every status change: detected and tracked count as found; no pose,
    /// limited and extended tracked as lost.
    void OnTrackableStateChanged(tracking::TrackingStatus previousStatus, tracking::TrackingStatus newStatus) override;
    /// Shows the title and "Loading...", then loads the experience.
    void OnTrackingFound();
    /// Undoes everything the page showed.
    void OnTrackingLost();
    /// Starts loading the target's experience bundle and its scenes.
    void LoadARScene();
    /// Destroys the experience on the target and unloads its scene and bundle.
    void UnloadARScene();

    void OnDisable() override;
};
