#pragma once
// A change of one target's tracking status.
#include "platform/tracking/TrackingStatus.h"

#include <string>

namespace tracking {

class DataSet;

/// One target moved from `previous` to `current`.
struct StatusChange {
    std::string name;                  ///< Target name as written in its dataset.
    const DataSet* dataSet = nullptr;  ///< The dataset it belongs to.
    TrackingStatus previous = TrackingStatus::NO_POSE;  ///< Status before.
    TrackingStatus current = TrackingStatus::NO_POSE;   ///< Status now.
};

}  // namespace tracking
