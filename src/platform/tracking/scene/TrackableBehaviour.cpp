/*
 * Ties a scene object to one dataset target and passes its status changes on to listeners. The
 * component enters the state manager in Awake and leaves it in OnDestroy; in between, Bind sets
 * its identity and ApplyStatus feeds it.
 */
#include "platform/tracking/scene/TrackableBehaviour.h"

#include "platform/engine/SceneObject.h"
#include "platform/engine/World.h"
#include "platform/tracking/scene/TrackingSystem.h"
#include "platform/tracking/scene/TurnOffBehaviour.h"

namespace tracking {

void TrackableBehaviour::Describe(engine::TypeBuilder<TrackableBehaviour>& t) { PAGELUME_FIELDS(t, trackableName); }

int TrackableBehaviour::RegisterStatusListener(StatusListener listener) {
    listeners_.emplace_back(nextId_, std::move(listener));
    // Ids count up from 1 and are not reused, so removing with an old id cannot hit a later
    // listener.
    return nextId_++;
}

void TrackableBehaviour::UnregisterStatusListener(int id) {
    std::erase_if(listeners_, [id](const auto& l) { return l.first == id; });
}

bool TrackableBehaviour::PlaceholderVisible() const {
    return sceneObject().GetComponent<TurnOffBehaviour>() == nullptr;
}

void TrackableBehaviour::Bind(const DataSet* dataSet, std::string name) {
    dataSet_ = dataSet;
    trackableName = std::move(name);
    // The state manager is told after both fields have changed, so that it can look the component
    // up under its new identity.
    if (auto* system = engine::World::Current().FindSystem<TrackingSystem>()) system->States().Rebound();
}

void TrackableBehaviour::ApplyStatus(TrackingStatus status) {
    if (status == status_) return;
    TrackingStatus previous = std::exchange(status_, status);
    // Because the round runs over the copy, a listener removed during it is still called this
    // once, and one added waits for the next change.
    const auto listeners = listeners_;  // a listener may unregister itself
    for (const auto& l : listeners) l.second(previous, status);
}

void TrackableBehaviour::Awake() { engine::World::Current().System<TrackingSystem>().States().Add(this); }

void TrackableBehaviour::OnDestroy() {
    if (auto* system = engine::World::Current().FindSystem<TrackingSystem>()) system->States().Remove(this);
}

}  // namespace tracking
