#pragma once
// One camera picture with the time it was taken.
#include "platform/tracking/Image.h"

namespace tracking {

/// A camera picture (grey or RGB) and its capture time in seconds.
struct Frame {
    Image image;           ///< The picture.
    double timestamp = 0;  ///< Capture time in seconds on the caller's clock.
};

}  // namespace tracking
