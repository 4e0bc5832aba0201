#pragma once
// Registration of the tracking component types.

namespace engine {
class TypeRegistry;
}

namespace tracking {

/// Registers ARBehaviour, TrackableBehaviour and TurnOffBehaviour with the type registry.
void RegisterTrackingComponents(engine::TypeRegistry& registry);

}  // namespace tracking
