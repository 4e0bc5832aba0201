#pragma once
// Every trackable component alive, in creation order, and an index of them by target.
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace tracking {

class DataSet;
class TrackableBehaviour;

/// The list of trackable components; they add and remove themselves.
class StateManager {
public:
    /// Every trackable component, in the order they were created (a copy, safe to iterate
    /// while destroying).
    std::vector<TrackableBehaviour*> GetTrackableBehaviours() const { return trackables_; }

    /// Destroys every trackable component of the named target together with its scene
    /// object (and so everything under it); the objects go at the end of the frame.
    void DestroyTrackableBehavioursOf(const std::string& trackableName);

    /// Called by a trackable component when it is created.
    void Add(TrackableBehaviour* trackable);

    /// Called by a trackable component when it is destroyed.
    void Remove(TrackableBehaviour* trackable);

    /// Called by a trackable component when it is bound to another target.
    void Rebound() { indexed_ = false; }

    /// The trackable components bound to this target of this dataset, found through an
    /// index by target (rebuilt after components come, go or are bound) rather than by
    /// comparing every component's name (a copy, safe to use while destroying).
    std::vector<TrackableBehaviour*> Of(const DataSet* dataSet, const std::string& name);

private:
    struct KeyHash {
        std::size_t operator()(const std::pair<const DataSet*, std::string>& key) const;
    };

    std::vector<TrackableBehaviour*> trackables_;
    std::unordered_map<std::pair<const DataSet*, std::string>, std::vector<TrackableBehaviour*>, KeyHash> byTarget_;
    bool indexed_ = false;
};

}  // namespace tracking
