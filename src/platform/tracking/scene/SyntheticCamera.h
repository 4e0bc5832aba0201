#pragma once
// The synthetic camera as the app uses it: it films the active datasets' own page
// pictures (in colour when the dataset stores them, else the reference pictures), one
// page at a time held in front of the camera, so AR can be tried and
// scripted without a printed book.
#include "platform/tracking/CameraIntrinsics.h"
#include "platform/tracking/FrameSource.h"
#include "platform/tracking/ImageTargetInfo.h"
#include "platform/tracking/SyntheticSource.h"

#include <memory>
#include <string>
#include <vector>

namespace tracking {

/// Shows and hides the pages of the active datasets in front of a synthetic camera.
class SyntheticCamera {
public:
    /// The share of the frame's area a page covers unless asked otherwise.
    static constexpr double kDefaultCoverage = 0.25;

    /// A camera with these intrinsics (default: 640 x 480, 60 degrees across).
    explicit SyntheticCamera(const CameraIntrinsics& intrinsics = CameraIntrinsics::FromFieldOfView(640, 480, 60));

    /// A frame source filming this camera's scene (for TrackingSystem::SetFrameSourceFactory).
    std::unique_ptr<FrameSource> MakeSource() const;

    /// The pages of the tracking system's active datasets, in dataset order.
    static std::vector<ImageTargetInfo> Pages();

    /// True when an active dataset has the page (exact, else ignoring case).
    static bool HasPage(const std::string& name);

    /// Holds the page of that name (exact, else ignoring case) in front of the camera,
    /// centred, covering `coverage` (0..1) of the frame's area, tilted back by
    /// `tiltDegrees`; the page shown before goes. False and `error` set when no active
    /// dataset has the page or the values are out of range.
    bool ShowPage(const std::string& name, double coverage, double tiltDegrees, std::string& error);

    /// Takes the page away (nothing when none is shown).
    void HidePage();

    /// The page shown now ("" when none).
    const std::string& ShownPage() const { return shown_; }

    /// The scene being filmed.
    const std::shared_ptr<SyntheticSource>& Source() const { return source_; }

private:
    std::shared_ptr<SyntheticSource> source_;
    std::vector<std::string> added_;
    std::string shown_;
};

}  // namespace tracking
