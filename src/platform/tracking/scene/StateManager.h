#pragma once
// Every trackable component alive, in creation order.
#include <string>
#include <vector>

namespace tracking {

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

private:
    std::vector<TrackableBehaviour*> trackables_;
};

}  // namespace tracking
