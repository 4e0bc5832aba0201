#pragma once
// What processing one frame (or polling the tracker) produced.
#include "platform/tracking/Frame.h"
#include "platform/tracking/StatusChange.h"
#include "platform/tracking/TargetResult.h"

#include <memory>
#include <vector>

namespace tracking {

/// Targets with a pose and the status changes since the previous result.
struct FrameResult {
    double timestamp = 0;                 ///< Capture time of the frame the results describe.
    std::vector<TargetResult> targets;    ///< Every target that has a pose, in no set order.
    std::vector<StatusChange> changes;    ///< Status changes in the order they happened.
    double trackingMs = 0;                ///< Time spent following known targets.
    double searchMs = 0;                  ///< Time spent looking for new ones.
    /// From ImageTracker::Poll: the newest camera picture, the one the targets' poses
    /// were found in (shared, not copied); null before the first picture.
    std::shared_ptr<const Frame> frame;
};

}  // namespace tracking
