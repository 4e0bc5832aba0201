#pragma once
// The public description of one image target of a dataset.
#include <string>

namespace tracking {

/// Name and printed size of an image target.
struct ImageTargetInfo {
    std::string name;  ///< As written in the dataset, case kept.
    float width = 0;   ///< Printed width in scene units.
    float height = 0;  ///< Printed height in scene units.
};

}  // namespace tracking
