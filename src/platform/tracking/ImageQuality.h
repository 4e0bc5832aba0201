#pragma once
// How well a page image will track, as the dataset builder reports it.
#include <string>
#include <vector>

namespace tracking {

/// Quality rating of one page image.
struct ImageQuality {
    std::string name;           ///< Target name.
    int featureCount = 0;       ///< Corner features found at working resolution.
    float spread = 0;           ///< Share of an 8 x 8 grid over the page holding features (0..1).
    float repeatedShare = 0;    ///< Share of features with a look-alike elsewhere on the page (0..1).
    int rating = 0;             ///< 0 (will not track) to 5 (tracks very well).
    std::vector<std::string> warnings;  ///< Why the image may track badly; empty when fine.
};

}  // namespace tracking
