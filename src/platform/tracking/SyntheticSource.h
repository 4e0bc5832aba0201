#pragma once
// A camera that films chosen pages in chosen poses over time and knows the true pose of
// every frame: what tests, benchmarks and the headless demo use.
#include "platform/tracking/CameraIntrinsics.h"
#include "platform/tracking/FrameSource.h"
#include "platform/tracking/Pose.h"
#include "platform/tracking/SyntheticEffects.h"
#include "platform/tracking/TruePose.h"

#include <glm/vec2.hpp>

#include <array>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace tracking {

/// Renders pages over a background. Page poses are keyframed: between two keyframes the
/// pose is interpolated; a page is visible from a Show keyframe to the next Hide.
/// Thread-safe: a script may show and hide pages while the tracker's worker reads frames.
class SyntheticSource : public FrameSource {
public:
    /// A camera with the given intrinsics over a generated background.
    explicit SyntheticSource(const CameraIntrinsics& intrinsics, std::uint32_t backgroundSeed = 1);
    ~SyntheticSource() override;

    /// Adds a page that can be shown; `printedHeight` 0 takes the image's aspect ratio.
    void AddPage(const std::string& name, const Image& image, float printedWidth, float printedHeight = 0);

    /// Places the page at `pose` from `time` on (visible); later keyframes interpolate from it.
    void Show(const std::string& name, double time, const Pose& pose);

    /// Shows the page from `time` on facing the camera, centred, at 45 % of the frame width
    /// ("show page X to the camera").
    void Show(const std::string& name, double time);

    /// Moves the page smoothly to `pose`, arriving at `time`.
    void MoveTo(const std::string& name, double time, const Pose& pose);

    /// Takes the page away from `time` on.
    void Hide(const std::string& name, double time);

    /// Sets the picture effects as a function of time (default: none).
    void SetEffects(std::function<SyntheticEffects(double)> effects);

    /// The pose at which a page of `printedWidth` spans `widthShare` of the picture width,
    /// facing the camera, centred at `centre` (0..1 of the picture), tilted about its
    /// horizontal axis by `tiltDegrees` and turned in the picture by `rollDegrees`.
    Pose PoseForWidth(float printedWidth, double widthShare, glm::vec2 centre = {0.5f, 0.5f},
                      double tiltDegrees = 0, double rollDegrees = 0) const;

    /// The true poses of the pages visible at `time`.
    std::vector<TruePose> Truth(double time) const;

    /// The camera's intrinsics.
    const CameraIntrinsics& Intrinsics() const { return intrinsics_; }

    bool Open(std::string& error) override;
    void Close() override {}
    bool Read(double time, Frame& frame) override;
    int Width() const override { return intrinsics_.width; }
    int Height() const override { return intrinsics_.height; }
    std::string Description() const override { return "synthetic camera"; }

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
    CameraIntrinsics intrinsics_;
};

}  // namespace tracking
