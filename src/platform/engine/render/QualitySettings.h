#pragma once
// Application-wide rendering quality: the anti-aliasing of camera images.
namespace engine {

struct QualitySettings {
    /// Samples a pixel for cameras drawing to the screen: 0 or 1 off, else 2, 4 or 8.
    static int antiAliasing();
    static void SetAntiAliasing(int samples);
};

}  // namespace engine
