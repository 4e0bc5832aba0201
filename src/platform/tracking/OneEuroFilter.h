#pragma once
// Speed-adaptive low-pass filter: strong smoothing when still, little lag when moving.
#include <vector>

namespace tracking {

/// A One Euro filter over a vector of values sharing one clock.
class OneEuroFilter {
public:
    /// `minCutoff` (Hz) sets the smoothing at rest, `beta` how fast it opens with speed.
    OneEuroFilter(double minCutoff, double beta, double derivativeCutoff = 1.0);

    /// Filters `values` taken at `time` (seconds); the first call passes them through.
    std::vector<double> Filter(const std::vector<double>& values, double time);

    /// Smoothed rate of change of each value per second (0 before two samples).
    const std::vector<double>& Velocity() const { return derivative_; }

    /// Forgets the history.
    void Reset();

private:
    double minCutoff_, beta_, derivativeCutoff_;
    std::vector<double> value_, derivative_;
    double lastTime_ = 0;
    bool primed_ = false;
};

}  // namespace tracking
