/*
 * Ties AR to a component's enabled state by passing itself to the tracking system's StartAR and
 * StopAR, and answers projection and field of view from that system's camera intrinsics.
 */
#include "platform/tracking/scene/ARBehaviour.h"

#include "platform/engine/Ref.h"
#include "platform/engine/World.h"
#include "platform/tracking/scene/CameraSpace.h"
#include "platform/tracking/scene/TrackingSystem.h"

namespace tracking {

namespace {
engine::Ref<ARBehaviour> instance;
}

ARBehaviour* ARBehaviour::Instance() { return instance.alive(); }

void ARBehaviour::Awake() { instance = this; }

void ARBehaviour::OnDestroy() {
    // Awake overwrites the reference, so with two behaviours the later one holds it; destroying
    // the earlier one must not clear it.
    if (instance.get() == this) instance.reset();
}

void ARBehaviour::OnEnable() { engine::World::Current().System<TrackingSystem>().StartAR(*this); }

void ARBehaviour::OnDisable() {
    // Looked up by pointer because the system may be absent, and then there is nothing to stop.
    if (auto* system = engine::World::Current().FindSystem<TrackingSystem>()) system->StopAR(*this);
}

engine::Matrix4x4 ARBehaviour::ProjectionMatrix(float nearPlane, float farPlane) const {
    return ProjectionFromIntrinsics(engine::World::Current().System<TrackingSystem>().Camera().Intrinsics(),
                                    nearPlane, farPlane);
}

float ARBehaviour::VerticalFieldOfView() const {
    return static_cast<float>(
        engine::World::Current().System<TrackingSystem>().Camera().Intrinsics().VerticalFovDegrees());
}

}  // namespace tracking
