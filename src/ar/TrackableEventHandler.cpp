/*
 * Ties a handler to the trackable component beside it: Start registers a listener that forwards
 * status changes to the derived class, and OnDestroy removes it.
 */
#include "ar/TrackableEventHandler.h"

void TrackableEventHandler::Describe(engine::TypeBuilder<TrackableEventHandler>& t) { PAGELUME_FIELDS(t, mTrackableBehaviour); }

void TrackableEventHandler::Start() {
    mTrackableBehaviour = sceneObject().GetComponent<tracking::TrackableBehaviour>();
    if (tracking::TrackableBehaviour* trackable = mTrackableBehaviour.alive())
        listenerId_ = trackable->RegisterStatusListener(
            [this](tracking::TrackingStatus previous, tracking::TrackingStatus current) {
                OnTrackableStateChanged(previous, current);
            });
}

void TrackableEventHandler::OnDestroy() {
    // The listener captures this, so it must be gone before the handler is.
    if (tracking::TrackableBehaviour* trackable = mTrackableBehaviour.get())
        trackable->UnregisterStatusListener(listenerId_);
}

std::string TrackableEventHandler::TrackableName() const {
    // Without a live trackable, the scene object's own name stands in.
    return mTrackableBehaviour.alive() ? mTrackableBehaviour->TrackableName() : sceneObject().name;
}
