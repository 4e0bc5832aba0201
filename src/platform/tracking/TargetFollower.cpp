#include "platform/tracking/TargetFollower.h"

#include "platform/tracking/Recognizer.h"

#include <opencv2/calib3d.hpp>
#include <opencv2/imgproc.hpp>
#include <opencv2/video/tracking.hpp>

#include <algorithm>
#include <cmath>

namespace tracking {
namespace {

constexpr int kWantedPoints = 100;
constexpr int kRefillBelow = 60;
constexpr int kMinSpacing = 8;
constexpr double kFitPixels = 2.5;
constexpr float kMaxFlowError = 25.0f;
constexpr int kRefinePasses = 2;
constexpr float kBlurFromPixels = 3.0f;  // smaller motion leaves the picture sharp enough
constexpr int kLongestKernel = 9;        // OpenCV filters directly up to this size
constexpr double kSmearedDetail = 0.7;   // streakier than this share of the rendering's: smeared
constexpr int kSmallestCheck = 12;      // pixels: a smaller page is not checked against its picture
constexpr double kSoftening = 1.5;      // pixels of blur before pictures are compared
constexpr double kMostSoftening = 2.0;  // times kSoftening, for pages enlarged the most
const cv::Size kWindow(17, 17);

// Mean difference of pixels a quarter of `direction`'s length apart in its direction
// (rounded to one of eight directions).
double Detail(const cv::Mat& image, const cv::Mat& mask, cv::Point2f direction) {
    float length = static_cast<float>(cv::norm(direction));
    float step = std::max(1.0f, std::round(length / 4)) / length;
    int dx = cvRound(direction.x * step), dy = cvRound(direction.y * step);
    cv::Rect a(std::max(0, -dx), std::max(0, -dy), image.cols - std::abs(dx), image.rows - std::abs(dy));
    cv::Rect b = a + cv::Point(dx, dy);
    cv::Mat difference;
    cv::absdiff(image(a), image(b), difference);
    return cv::mean(difference, mask(a))[0];
}

// Detail along the motion relative to detail across it: near 1 for a sharp page, small for
// a page the camera smeared while it moved.
double Streakiness(const cv::Mat& image, const cv::Mat& mask, cv::Point2f motion) {
    double across = Detail(image, mask, {-motion.y, motion.x});
    return across > 0 ? Detail(image, mask, motion) / across : 1.0;
}

// Correlation (-1..1) of two pictures inside a mask, both softened (by `softening` pixels)
// so that focus, resampling and compression do not count, only whether they show the same
// thing. Light falling off across the page is no difference either: the correlation is
// that of what is left of each picture once its best-fitting slope of brightness (a plane
// over the mask) is taken out. Small print out of focus keeps so little contrast that
// uneven light would otherwise outweigh it, and its own page was refused.
double Correlation(const cv::Mat& a, const cv::Mat& b, const cv::Mat& mask, double softening) {
    cv::Mat fa, fb, ma = cv::Mat::zeros(a.size(), CV_32F), mb = cv::Mat::zeros(b.size(), CV_32F);
    cv::GaussianBlur(a, fa, cv::Size(), softening);
    cv::GaussianBlur(b, fb, cv::Size(), softening);
    fa.convertTo(fa, CV_32F);
    fb.convertTo(fb, CV_32F);
    fa.copyTo(ma, mask);
    fb.copyTo(mb, mask);
    // Sums over the mask of 1, x, y and their products, and of each picture times 1, x, y.
    cv::Moments area = cv::moments(mask, true), ia = cv::moments(ma), ib = cv::moments(mb);
    cv::Matx33d plane(area.m00, area.m10, area.m01, area.m10, area.m20, area.m11, area.m01, area.m11, area.m02);
    bool solvable = false;
    cv::Matx33d inverse = plane.inv(cv::DECOMP_CHOLESKY, &solvable);
    if (!solvable) return 0;
    cv::Vec3d sa(ia.m00, ia.m10, ia.m01), sb(ib.m00, ib.m10, ib.m01);
    double aa = ma.dot(ma) - sa.dot(inverse * sa), bb = mb.dot(mb) - sb.dot(inverse * sb);
    double ab = ma.dot(mb) - sa.dot(inverse * sb);
    if (aa < area.m00 || bb < area.m00) return 0;  // less than one grey level of contrast left
    return ab / std::sqrt(aa * bb);
}

std::vector<cv::Point2f> Transform(const std::vector<cv::Point2f>& points, const cv::Matx33d& h) {
    std::vector<cv::Point2f> out;
    if (!points.empty()) cv::perspectiveTransform(points, out, cv::Mat(h));
    return out;
}

}  // namespace

TargetFollower::TargetFollower(const TargetModel& model, const cv::Mat& reference, const cv::Matx33d& homography,
                               const cv::Mat& gray)
    : model_(model), reference_(reference), homography_(homography) {
    if (!reference_.empty()) {
        // Reference picture pixels to model pixels (centres of the outer pixels align).
        double sx = static_cast<double>(model.imageWidth) / reference_.cols;
        double sy = static_cast<double>(model.imageHeight) / reference_.rows;
        pictureToModel_ = cv::Matx33d(sx, 0, 0.5 * sx - 0.5, 0, sy, 0.5 * sy - 0.5, 0, 0, 1);
    }
    for (int pass = 0; pass < kRefinePasses; ++pass)
        if (!Align(gray, true)) break;
    AddPoints(gray);
}

cv::Mat TargetFollower::PageMask(cv::Size size, cv::Point offset, int inset) const {
    cv::Mat mask = cv::Mat::zeros(size, CV_8U);
    std::vector<cv::Point> quad;
    for (const auto& c : Recognizer::Corners(model_, homography_))
        quad.emplace_back(cvRound(c.x) - offset.x, cvRound(c.y) - offset.y);
    cv::fillConvexPoly(mask, quad, cv::Scalar(255));
    if (inset > 0) cv::erode(mask, mask, cv::Mat(), cv::Point(-1, -1), inset);
    return mask;
}

double TargetFollower::Coverage() const {
    if (referencePoints_.empty()) return 0;
    auto [minX, maxX] = std::minmax_element(referencePoints_.begin(), referencePoints_.end(),
                                            [](const cv::Point2f& a, const cv::Point2f& b) { return a.x < b.x; });
    auto [minY, maxY] = std::minmax_element(referencePoints_.begin(), referencePoints_.end(),
                                            [](const cv::Point2f& a, const cv::Point2f& b) { return a.y < b.y; });
    double area = static_cast<double>(maxX->x - minX->x) * (maxY->y - minY->y);
    return area / (static_cast<double>(model_.imageWidth) * model_.imageHeight);
}

bool TargetFollower::Reanchor(const cv::Mat& gray) {
    sinceAnchor_ = 0;
    return Align(gray, false);
}

// Renders the reference through the current homography, matches its contrast to the frame's
// and lets optical flow find where points of the reference truly are in the frame: fresh
// corners of the rendering when starting, the followed points' reference positions later.
bool TargetFollower::Align(const cv::Mat& gray, bool freshPoints) {
    agreement_ = 0;
    if (reference_.empty()) return false;
    auto corners = Recognizer::Corners(model_, homography_);
    cv::Rect roi = cv::boundingRect(corners) & cv::Rect(0, 0, gray.cols, gray.rows);
    if (roi.width < kSmallestCheck || roi.height < kSmallestCheck) return false;
    cv::Matx33d shift(1, 0, -roi.x, 0, 1, -roi.y, 0, 0, 1);
    cv::Mat warped;
    cv::warpPerspective(reference_, warped, cv::Mat(shift * homography_ * pictureToModel_), roi.size(), cv::INTER_LINEAR,
                        cv::BORDER_CONSTANT, cv::Scalar(0));
    cv::Mat mask = PageMask(roi.size(), roi.tl(), 4);
    cv::Mat frame = gray(roi);
    cv::Scalar wm, ws, fm, fs;
    cv::meanStdDev(warped, wm, ws, mask);
    cv::meanStdDev(frame, fm, fs, mask);
    if (ws[0] < 1 || fs[0] < 1) return false;
    warped.convertTo(warped, CV_8U, fs[0] / ws[0], fm[0] - wm[0] * fs[0] / ws[0]);
    // A frame much streakier along the motion than the rendering shows a smeared page.
    if (!freshPoints && cv::norm(lastFlow_) >= kBlurFromPixels &&
        Streakiness(frame, mask, lastFlow_) < kSmearedDetail * Streakiness(warped, mask, lastFlow_))
        BlurAlongMotion(warped);
    // A page larger in the frame than its stored picture shows detail the picture lacks:
    // the softening grows with the enlargement (along the page's longest side in view), up
    // to a limit: a wildly stretched false match softened without one would leave two
    // featureless pictures that agree.
    double enlargement = 0;
    for (int i = 0; i < 4; ++i) {
        double side = cv::norm(corners[(i + 1) % 4] - corners[i]);
        enlargement = std::max(enlargement, side / (i % 2 ? reference_.rows : reference_.cols));
    }
    agreement_ = Correlation(warped, frame, freshPoints ? mask : mask & FollowedArea(roi),
                             kSoftening * std::clamp(enlargement, 1.0, kMostSoftening));
    if (roi.width < 32 || roi.height < 32) return false;  // too small to align, big enough to check
    std::vector<cv::Point2f> from, to;
    if (freshPoints)
        cv::goodFeaturesToTrack(warped, from, kWantedPoints, 0.01, kMinSpacing, mask, 5);
    else
        from = Transform(referencePoints_, shift * homography_);
    if (static_cast<int>(from.size()) < kMinPoints) return false;
    std::vector<unsigned char> status;
    std::vector<float> error;
    to = from;
    cv::Size window = freshPoints ? cv::Size(21, 21) : kWindow;
    cv::calcOpticalFlowPyrLK(warped, frame, from, to, status, error, window, freshPoints ? 2 : 1,
                             cv::TermCriteria(cv::TermCriteria::COUNT | cv::TermCriteria::EPS, 20, 0.01),
                             cv::OPTFLOW_USE_INITIAL_FLOW);
    std::vector<cv::Point2f> ref, cur;
    auto back = Transform(from, (shift * homography_).inv());
    for (std::size_t i = 0; i < from.size(); ++i)
        if (status[i] && error[i] < kMaxFlowError)
            ref.push_back(back[i]), cur.push_back(to[i] + cv::Point2f(roi.tl()));
    return Fit(ref, cur, gray.size());
}

// A page filmed while moving is smeared along its motion; smearing the rendered reference
// the same way keeps the alignment from being pulled by the difference. A long smear is
// made of several short ones of the same spread, since short kernels filter far faster.
void TargetFollower::BlurAlongMotion(cv::Mat& image) const {
    float length = static_cast<float>(cv::norm(lastFlow_));
    if (length < kBlurFromPixels) return;
    int passes = static_cast<int>(std::ceil(std::pow(length / kLongestKernel, 2.0f)));
    cv::Point2f step = lastFlow_ * (1.0f / std::sqrt(static_cast<float>(passes)));
    int size = std::min(kLongestKernel, static_cast<int>(std::ceil(cv::norm(step))) | 1);
    cv::Mat kernel = cv::Mat::zeros(size, size, CV_32F);
    cv::Point2f centre(size / 2.0f, size / 2.0f);
    cv::line(kernel, centre - step * 0.5f, centre + step * 0.5f, cv::Scalar(1.0), 1, cv::LINE_AA);
    kernel /= cv::sum(kernel)[0];
    for (int i = 0; i < passes; ++i) cv::filter2D(image, image, -1, kernel, cv::Point(-1, -1), 0, cv::BORDER_REPLICATE);
}

bool TargetFollower::Fit(const std::vector<cv::Point2f>& ref, const std::vector<cv::Point2f>& cur, cv::Size size) {
    if (static_cast<int>(ref.size()) < kMinPoints) return false;
    std::vector<unsigned char> inlier;
    cv::Mat h = cv::findHomography(ref, cur, cv::RANSAC, kFitPixels, inlier, 200, 0.995);
    if (h.empty() || cv::countNonZero(inlier) < kMinPoints) return false;
    cv::Matx33d fitted(h);
    if (!Recognizer::PlausibleQuad(Recognizer::Corners(model_, fitted), size)) return false;
    referencePoints_.clear();
    framePoints_.clear();
    double squared = 0;
    auto projected = Transform(ref, fitted);
    for (std::size_t i = 0; i < ref.size(); ++i) {
        if (!inlier[i]) continue;
        referencePoints_.push_back(ref[i]);
        framePoints_.push_back(cur[i]);
        cv::Point2f d = projected[i] - cur[i];
        squared += d.dot(d);
    }
    fitError_ = std::sqrt(squared / static_cast<double>(framePoints_.size()));
    auto before = Recognizer::Corners(model_, homography_), after = Recognizer::Corners(model_, fitted);
    cornerJump_ = 0;
    for (int i = 0; i < 4; ++i) cornerJump_ = std::max(cornerJump_, cv::norm(after[i] - before[i]));
    motion_ = fitted * homography_.inv();
    homography_ = fitted;
    return true;
}

// Where the followed points lie (their outline), in `roi`'s pixels: the part of the page
// that is in view, so that a hand over the rest does not count against the pose.
cv::Mat TargetFollower::FollowedArea(cv::Rect roi) const {
    cv::Mat area = cv::Mat::zeros(roi.size(), CV_8U);
    if (framePoints_.size() < 3) return area;
    std::vector<cv::Point2f> hull;
    cv::convexHull(framePoints_, hull);
    std::vector<cv::Point> outline;
    for (const auto& p : hull) outline.emplace_back(cvRound(p.x) - roi.x, cvRound(p.y) - roi.y);
    cv::fillConvexPoly(area, outline, cv::Scalar(255));
    return area;
}

void TargetFollower::AddPoints(const cv::Mat& gray) {
    int wanted = kWantedPoints - static_cast<int>(framePoints_.size());
    cv::Rect roi = cv::boundingRect(Recognizer::Corners(model_, homography_)) & cv::Rect(0, 0, gray.cols, gray.rows);
    if (wanted <= 0 || roi.width < 16 || roi.height < 16) return;
    // Keep away from the page edge, where the background would pull points off the page.
    cv::Mat mask = PageMask(roi.size(), roi.tl(), 4);
    for (const auto& p : framePoints_)
        cv::circle(mask, cv::Point(cvRound(p.x) - roi.x, cvRound(p.y) - roi.y), kMinSpacing, cv::Scalar(0), cv::FILLED);
    std::vector<cv::Point2f> fresh;
    cv::goodFeaturesToTrack(gray(roi), fresh, wanted, 0.01, kMinSpacing, mask, 5);
    if (fresh.empty()) return;
    for (auto& p : fresh) p += cv::Point2f(roi.tl());
    auto reference = Transform(fresh, homography_.inv());
    framePoints_.insert(framePoints_.end(), fresh.begin(), fresh.end());
    referencePoints_.insert(referencePoints_.end(), reference.begin(), reference.end());
}

std::vector<cv::Point2f> TargetFollower::Predicted() const {
    return Transform(referencePoints_, motion_ * homography_);
}

bool TargetFollower::Track(const std::vector<cv::Mat>& previous, const std::vector<cv::Mat>& current,
                           const cv::Mat& gray) {
    if (framePoints_.size() < static_cast<std::size_t>(kMinPoints)) return false;
    std::vector<cv::Point2f> next = Predicted();
    std::vector<unsigned char> status;
    std::vector<float> error;
    cv::calcOpticalFlowPyrLK(previous, current, framePoints_, next, status, error, kWindow,
                             static_cast<int>(previous.size() / 2) - 1,
                             cv::TermCriteria(cv::TermCriteria::COUNT | cv::TermCriteria::EPS, 20, 0.03),
                             cv::OPTFLOW_USE_INITIAL_FLOW);
    std::vector<cv::Point2f> ref, cur;
    double moved = 0;
    cv::Point2f flow(0, 0);
    for (std::size_t i = 0; i < next.size(); ++i) {
        if (!status[i] || error[i] >= kMaxFlowError) continue;
        ref.push_back(referencePoints_[i]);
        cur.push_back(next[i]);
        moved += cv::norm(next[i] - framePoints_[i]);
        flow += next[i] - framePoints_[i];
    }
    if (!Fit(ref, cur, gray.size())) return false;
    lastMotion_ = moved / static_cast<double>(ref.size());
    lastFlow_ = flow * (1.0f / static_cast<float>(ref.size()));
    ++sinceAnchor_;
    if (framePoints_.size() < static_cast<std::size_t>(kRefillBelow)) AddPoints(gray);
    return true;
}

}  // namespace tracking
