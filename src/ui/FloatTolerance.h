#pragma once
// The float tolerance the screens' fades and pop-ins stop at.
#include <algorithm>
#include <cmath>
#include <limits>

struct FloatTolerance {
    /// |a - b| < max(0.000001 * max(|a|, |b|), 8 * the smallest positive float).
    static bool Approximately(float a, float b) {
        return std::abs(a - b) <
               std::max(0.000001f * std::max(std::abs(a), std::abs(b)), 8 * std::numeric_limits<float>::denorm_min());
    }
};
