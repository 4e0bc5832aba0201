/*
 * Gives the type registry the tracking components under fixed string names, which here equal the
 * class names; a renamed string is a different key to the registry.
 */
#include "platform/tracking/scene/TrackingComponents.h"

#include "platform/engine/TypeBuilder.h"
#include "platform/tracking/scene/ARBehaviour.h"
#include "platform/tracking/scene/TrackableBehaviour.h"
#include "platform/tracking/scene/TurnOffBehaviour.h"

namespace tracking {

void RegisterTrackingComponents(engine::TypeRegistry& registry) {
    registry.Register<ARBehaviour>("ARBehaviour");
    registry.Register<TrackableBehaviour>("TrackableBehaviour");
    registry.Register<TurnOffBehaviour>("TurnOffBehaviour");
}

}  // namespace tracking
