#pragma once
// The tracking status of one image target, numbered as the content expects.

namespace tracking {

/// How well a target is followed in the latest frame.
enum class TrackingStatus {
    NO_POSE = 0,           ///< Not in view, or lost for longer than the prediction lasts.
    LIMITED = 1,           ///< Followed, but the pose rests on few points or fits them loosely.
    DETECTED = 2,          ///< Recognised in this frame after having had no pose.
    TRACKED = 3,           ///< Followed from the previous frame with a good pose.
    EXTENDED_TRACKED = 4,  ///< Features lost; the pose is predicted for a short while.
};

/// The status's name as written above ("NO_POSE", "TRACKED", ...).
const char* StatusName(TrackingStatus status);

/// True for the statuses that carry a pose (every status but NO_POSE).
inline bool HasPose(TrackingStatus status) { return status != TrackingStatus::NO_POSE; }

}  // namespace tracking
