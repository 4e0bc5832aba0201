/*
 * Keeps the registered trackables in a plain list and answers lookups by target from a hash index
 * built on demand. Add and Remove change the list and mark the index stale, and the next call to
 * Of rebuilds it.
 */
#include "platform/tracking/scene/StateManager.h"

#include "platform/engine/SceneObject.h"
#include "platform/tracking/scene/TrackableBehaviour.h"

#include <algorithm>
#include <functional>

namespace tracking {

void StateManager::DestroyTrackableBehavioursOf(const std::string& trackableName) {
    // Components already being destroyed are skipped, so their objects are not destroyed a second
    // time.
    for (TrackableBehaviour* t : GetTrackableBehaviours())
        if (t->TrackableName() == trackableName && !t->IsDestroying()) engine::Destroy(&t->sceneObject());
}

void StateManager::Add(TrackableBehaviour* trackable) {
    if (std::find(trackables_.begin(), trackables_.end(), trackable) == trackables_.end())
        trackables_.push_back(trackable);
    indexed_ = false;
}

void StateManager::Remove(TrackableBehaviour* trackable) {
    std::erase(trackables_, trackable);
    indexed_ = false;
}

std::size_t StateManager::KeyHash::operator()(const std::pair<const DataSet*, std::string>& key) const {
    return std::hash<const DataSet*>()(key.first) ^ (std::hash<std::string>()(key.second) * 31);
}

// The index stores each component under the dataset and name it had at the rebuild, so a changed
// binding must be announced through Rebound or the lookup uses the old key. Unknown targets give
// an empty list.
std::vector<TrackableBehaviour*> StateManager::Of(const DataSet* dataSet, const std::string& name) {
    if (!indexed_) {
        byTarget_.clear();
        for (TrackableBehaviour* t : trackables_) byTarget_[{t->GetDataSet(), t->TrackableName()}].push_back(t);
        indexed_ = true;
    }
    const auto found = byTarget_.find({dataSet, name});
    return found == byTarget_.end() ? std::vector<TrackableBehaviour*>{} : found->second;
}

}  // namespace tracking
