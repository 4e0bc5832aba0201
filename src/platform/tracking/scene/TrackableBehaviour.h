#pragma once
// The trackable component on a target object: which target it stands for, its current
// status, and the callbacks told of every status change.
#include "platform/engine/Behaviour.h"
#include "platform/engine/TypeBuilder.h"
#include "platform/tracking/TrackingStatus.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace tracking {

class DataSet;

/// Put on a target object by the tracking system; follows its target's pose.
class TrackableBehaviour : public engine::Behaviour {
public:
    /// Called with the previous and the new status.
    using StatusListener = std::function<void(TrackingStatus previous, TrackingStatus current)>;

    /// Registers the editor-visible field `trackableName`.
    static void Describe(engine::TypeBuilder<TrackableBehaviour>& t);

    /// The target's name as written in its dataset (case kept).
    std::string trackableName;

    /// The target's name as written in its dataset (case kept).
    const std::string& TrackableName() const { return trackableName; }

    /// The latest status.
    TrackingStatus CurrentStatus() const { return status_; }

    /// The dataset the target belongs to (null when not created from one).
    const DataSet* GetDataSet() const { return dataSet_; }

    /// True when this component stands for a target of that dataset.
    bool BelongsTo(const DataSet& dataSet) const { return dataSet_ == &dataSet; }

    /// Adds a status-change callback; returns its id for UnregisterStatusListener.
    int RegisterStatusListener(StatusListener listener);

    /// Removes a callback added by RegisterStatusListener.
    void UnregisterStatusListener(int id);

    /// False once the object carries a TurnOffBehaviour: the target's own placeholder
    /// picture is then not drawn at run time.
    bool PlaceholderVisible() const;

    /// Links the component to its dataset's target (done by the tracking system; a name
    /// changed otherwise is not followed by the tracking system's index).
    void Bind(const DataSet* dataSet, std::string name);

    /// Records a new status and, when it differs, tells every listener in order.
    void ApplyStatus(TrackingStatus status);

    void Awake() override;
    void OnDestroy() override;

private:
    const DataSet* dataSet_ = nullptr;
    TrackingStatus status_ = TrackingStatus::NO_POSE;
    std::vector<std::pair<int, StatusListener>> listeners_;
    int nextId_ = 1;
};

}  // namespace tracking
