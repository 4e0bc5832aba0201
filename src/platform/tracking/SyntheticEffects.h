#pragma once
// Picture degradations the synthetic camera applies to a frame.
#include <string>

namespace tracking {

/// Lighting, blur, noise and occlusion of one synthetic frame.
struct SyntheticEffects {
    double gain = 1.0;          ///< Brightness multiplier.
    double bias = 0.0;          ///< Brightness offset in grey levels.
    double exposure = 0.0;      ///< Shutter time in seconds, centred on the frame's time; movement
                                ///< during it blurs the picture.
    double noiseSigma = 0.0;    ///< Standard deviation of added Gaussian noise, grey levels.
    std::string occludedPage;   ///< Page covered by an occluder (empty: none).
    double occludedShare = 0.0; ///< Share of that page's width covered, from its left edge (0..1).
};

}  // namespace tracking
