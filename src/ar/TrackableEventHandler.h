#pragma once
// What both tracking handlers share: they listen to the trackable component on
// their target object from when they first run until they go.
#include <string>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Ref.h"
#include "platform/engine/TypeBuilder.h"
#include "platform/tracking/TrackingStatus.h"
#include "platform/tracking/scene/TrackableBehaviour.h"

class TrackableEventHandler : public engine::Behaviour {
public:
    static void Describe(engine::TypeBuilder<TrackableEventHandler>& t);

    /// The trackable component on the same object (taken when it first runs).
    engine::Ref<tracking::TrackableBehaviour> mTrackableBehaviour;

    /// Told of every status change of the target.
    virtual void OnTrackableStateChanged(tracking::TrackingStatus previousStatus, tracking::TrackingStatus newStatus) = 0;

    void Start() override;
    void OnDestroy() override;

protected:
    /// The target's name as its dataset writes it.
    std::string TrackableName() const;

private:
    int listenerId_ = 0;
};
