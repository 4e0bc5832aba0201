#pragma once
// Follows one recognised page from frame to frame with pyramidal optical flow.
#include "platform/tracking/TargetModel.h"

#include <opencv2/core.hpp>

#include <vector>

namespace tracking {

/// Optical-flow tracking of points on one page; each point keeps its reference position,
/// so the page's homography is refitted every frame. Now and then the points are re-anchored
/// by aligning the warped reference picture with the frame, which removes drift.
class TargetFollower {
public:
    static constexpr int kMinPoints = 10;   ///< Fewer inliers than this and the page is lost.
    static constexpr int kGoodPoints = 25;  ///< At least this many for a good pose.

    /// Starts following `model` seen through `homography` (reference to frame pixels) in `gray`;
    /// `reference` is the target's reference picture (any size), against which the homography is refined.
    TargetFollower(const TargetModel& model, const cv::Mat& reference, const cv::Matx33d& homography,
                   const cv::Mat& gray);

    /// Follows the page from the previous pyramid into the current one; false when lost.
    bool Track(const std::vector<cv::Mat>& previous, const std::vector<cv::Mat>& current, const cv::Mat& gray);

    /// Re-anchors the followed points to the reference picture, removing accumulated drift;
    /// false (nothing changed) when the alignment fails.
    bool Reanchor(const cv::Mat& gray);

    /// How well the frame agrees with the reference picture drawn through the homography
    /// (correlation, -1..1), measured at the start over the page and at every re-anchoring
    /// over the followed points' area: a pose that drifted off its page, or a false match,
    /// shows a picture that does not agree.
    double Agreement() const { return agreement_; }

    /// Frames followed since the points were last anchored to the reference picture.
    int FramesSinceAnchor() const { return sinceAnchor_; }

    /// How far the page's points moved in the latest frame, in pixels (mean).
    double LastMotion() const { return lastMotion_; }

    /// How far the page's corners moved in the latest fit, in pixels (the largest of the
    /// four): far more than its points moved means the fit swung about them.
    double CornerJump() const { return cornerJump_; }

    /// The current homography from reference pixels to frame pixels.
    const cv::Matx33d& Homography() const { return homography_; }

    /// Inlier points of the latest fit.
    int Points() const { return static_cast<int>(framePoints_.size()); }

    /// Root-mean-square distance of the inliers from the fitted homography, in pixels.
    double FitError() const { return fitError_; }

    /// Share of the page (0..1) spanned by the inliers' bounding box: how much of the page
    /// the pose rests on.
    double Coverage() const;

private:
    bool Align(const cv::Mat& gray, bool freshPoints);
    void BlurAlongMotion(cv::Mat& image) const;
    bool Fit(const std::vector<cv::Point2f>& ref, const std::vector<cv::Point2f>& cur, cv::Size size);
    cv::Mat PageMask(cv::Size size, cv::Point offset, int inset) const;
    cv::Mat FollowedArea(cv::Rect roi) const;
    void AddPoints(const cv::Mat& gray);
    std::vector<cv::Point2f> Predicted() const;

    const TargetModel& model_;
    cv::Mat reference_;
    cv::Matx33d pictureToModel_ = cv::Matx33d::eye();
    int sinceAnchor_ = 0;
    cv::Matx33d homography_;
    cv::Matx33d motion_ = cv::Matx33d::eye();  // last frame-to-frame change, for prediction
    std::vector<cv::Point2f> referencePoints_, framePoints_;
    double fitError_ = 0;
    double agreement_ = 0;
    double lastMotion_ = 0;
    double cornerJump_ = 0;
    cv::Point2f lastFlow_;  // mean movement of the points in the latest frame
};

}  // namespace tracking
