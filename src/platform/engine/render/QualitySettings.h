#pragma once
// Application-wide rendering quality: the anti-aliasing of camera images.
namespace engine {

struct QualitySettings {
    /// Samples a pixel for cameras drawing to the screen: 0 or 1 off, else 2, 4 or 8.
    static int antiAliasing();
    /// Sets it (clamped to 0..8).
    static void SetAntiAliasing(int samples);
    /// The most samples a render target may have on the current graphics
    /// context (1 when it has no multisampled targets); 0 without a context.
    static int maxRenderTargetSamples();
};

}  // namespace engine
