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
    /// Work the search may spend per frame on candidates after the first, in descriptor
    /// comparisons: the same search on any machine and under any load (about 2 ms of a
    /// desktop core).
    long searchWork = 1'500'000;
    /// Every frame searches all scales and verifies every candidate, so one picture is
    /// recognised in one call (still pictures, tools, tests); the app leaves it off.
    bool fullSearch = false;
    /// Threads OpenCV's parallel loops may use, for the whole process (0: OpenCV's choice).
    int visionThreads = 0;
};

}  // namespace tracking
