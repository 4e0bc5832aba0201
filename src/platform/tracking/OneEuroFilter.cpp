/*
 * Smooths a vector of values with a low-pass filter whose cutoff rises with the speed of the
 * fastest value. Each call builds on the values, rates and time stored by the one before.
 */
#include "platform/tracking/OneEuroFilter.h"

#include <cmath>
#include <numbers>

namespace tracking {
namespace {

double Alpha(double cutoff, double dt) {
    double tau = 1.0 / (2.0 * std::numbers::pi * cutoff);
    return 1.0 / (1.0 + tau / dt);
}

}  // namespace

OneEuroFilter::OneEuroFilter(double minCutoff, double beta, double derivativeCutoff)
    : minCutoff_(minCutoff), beta_(beta), derivativeCutoff_(derivativeCutoff) {}

std::vector<double> OneEuroFilter::Filter(const std::vector<double>& values, double time) {
    double dt = time - lastTime_;
    // Restarts from the given values when there is no usable step; the negated test also catches
    // NaN. A repeated or backward time keeps the rates, a new value count zeroes them.
    if (!primed_ || values.size() != value_.size() || !(dt > 0)) {
        bool keepVelocity = primed_ && values.size() == value_.size();
        value_ = values;
        if (!keepVelocity) derivative_.assign(values.size(), 0.0);
        lastTime_ = time;
        primed_ = true;
        return value_;
    }
    double aDerivative = Alpha(derivativeCutoff_, dt);
    // One shared speed keeps the corners of a page moving together.
    double speed = 0;
    for (std::size_t i = 0; i < values.size(); ++i) {
        double raw = (values[i] - value_[i]) / dt;
        derivative_[i] += aDerivative * (raw - derivative_[i]);
        speed = std::max(speed, std::abs(derivative_[i]));
    }
    double a = Alpha(minCutoff_ + beta_ * speed, dt);
    for (std::size_t i = 0; i < values.size(); ++i) value_[i] += a * (values[i] - value_[i]);
    lastTime_ = time;
    return value_;
}

void OneEuroFilter::Reset() {
    primed_ = false;
    value_.clear();
    derivative_.clear();
}

}  // namespace tracking
