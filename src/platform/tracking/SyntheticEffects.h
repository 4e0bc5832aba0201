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
    double handX = 0.5;         ///< Centre of a hand-like blob over the picture, share of the width.
    double handY = 0.5;         ///< Its centre, share of the height.
    double handRadius = 0.0;    ///< Its radius as a share of the picture width (0: no hand).
};

}  // namespace tracking
