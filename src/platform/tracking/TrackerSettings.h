#pragma once
// Tuning of the tracking pipeline.

namespace tracking {

/// Tuning of the pipeline.
struct TrackerSettings {
    int maxTargets = 4;               ///< Targets followed at once (1 to 4).
    double extendedSeconds = 0.5;     ///< How long a lost target's pose is predicted.
    bool smoothing = true;            ///< Filter corners before computing the pose.
    double smoothingCutoff = 1.0;     ///< Filter cut-off at rest, Hz.
    double smoothingBeta = 0.3;       ///< How fast the filter opens with speed (per pixel a second).
};

}  // namespace tracking
