#include "platform/tracking/scene/StateManager.h"

#include "platform/engine/SceneObject.h"
#include "platform/tracking/scene/TrackableBehaviour.h"

#include <algorithm>

namespace tracking {

void StateManager::DestroyTrackableBehavioursOf(const std::string& trackableName) {
    for (TrackableBehaviour* t : GetTrackableBehaviours())
        if (t->TrackableName() == trackableName && !t->IsDestroying()) engine::Destroy(&t->sceneObject());
}

void StateManager::Add(TrackableBehaviour* trackable) {
    if (std::find(trackables_.begin(), trackables_.end(), trackable) == trackables_.end())
        trackables_.push_back(trackable);
}

void StateManager::Remove(TrackableBehaviour* trackable) { std::erase(trackables_, trackable); }

}  // namespace tracking
