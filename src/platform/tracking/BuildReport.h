#pragma once
// What building a dataset produced.
#include "platform/tracking/ImageQuality.h"

#include <cstdint>
#include <vector>

namespace tracking {

/// What a build produced.
struct BuildReport {
    std::vector<ImageQuality> images;  ///< One rating per target, in the order added.
    std::uintmax_t databaseBytes = 0;  ///< Size of the written `.dat` file.
};

}  // namespace tracking
