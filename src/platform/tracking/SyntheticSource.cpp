/*
 * Computes each picture afresh from a time value, carrying nothing over from one frame to the
 * next. A name must go through AddPage first; Show, MoveTo and Hide then insert keyframes into
 * that page's time-sorted list. Read looks up a pose per page, warps a fitting image level through
 * the camera matrix onto a copy of the background, then applies blur, gain and noise. Truth uses
 * the same pose lookup and depth test, so it agrees with what is drawn. One mutex guards the pages
 * and the effects function.
 */
#include "platform/tracking/SyntheticSource.h"

#include "platform/tracking/CvImage.h"
#include "platform/tracking/PageGenerator.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <opencv2/imgproc.hpp>

#include <algorithm>
#include <cmath>

namespace tracking {
namespace {

// Must be at least 2: Read divides by one less to put the first and last samples at the ends of
// the shutter time.
constexpr int kBlurSamples = 5;
constexpr double kMinDepth = 1e-3;

struct Keyframe {
    double time;
    bool visible;
    bool moving;  // interpolate from the previous keyframe
    Pose pose;
};

struct Page {
    std::string name;
    std::vector<cv::Mat> levels;  // RGB, halving in size
    float width, height;
    std::vector<Keyframe> keys;
};

// Blends the rotation as a quaternion, because mixing the matrices entry by entry would shear and
// shrink the page halfway.
Pose Interpolate(const Pose& a, const Pose& b, double s) {
    glm::quat qa = glm::quat_cast(a.rotation), qb = glm::quat_cast(b.rotation);
    Pose p;
    p.rotation = glm::mat3_cast(glm::slerp(qa, qb, static_cast<float>(s)));
    p.translation = glm::mix(a.translation, b.translation, static_cast<float>(s));
    return p;
}

// The last keyframe at or before `time` decides visibility, and the one after it matters only if
// it is a move. With Show at 1 s and MoveTo at 3 s, time 2 gives s = 0.5; from 3 s on the target
// pose holds. If the next keyframe is a Show, the pose stays put and then jumps. Before the first
// keyframe there is no pose.
std::optional<Pose> PoseAt(const Page& page, double time) {
    auto next = std::upper_bound(page.keys.begin(), page.keys.end(), time,
                                 [](double t, const Keyframe& k) { return t < k.time; });
    if (next == page.keys.begin()) return std::nullopt;
    const Keyframe& key = *(next - 1);
    if (!key.visible) return std::nullopt;
    if (next != page.keys.end() && next->moving && next->time > key.time)
        return Interpolate(key.pose, next->pose, (time - key.time) / (next->time - key.time));
    return key.pose;
}

std::array<glm::vec3, 4> CornerPoints(const Page& page) {
    float w = page.width / 2, h = page.height / 2;
    return {glm::vec3(-w, -h, 0), glm::vec3(w, -h, 0), glm::vec3(w, h, 0), glm::vec3(-w, h, 0)};
}

// Homography from pixels of one image level to frame pixels. The page is flat at z = 0, so the
// third rotation column drops out; glm indexes by column first. `s` maps pixel centres to printed
// units: for a width of 200 and a level of 100 columns, column 0 lands at -99 and column 99 at 99.
cv::Matx33d PageToFrame(const CameraIntrinsics& k, const Pose& pose, const Page& page, const cv::Mat& level) {
    cv::Matx33d K(k.fx, 0, k.cx, 0, k.fy, k.cy, 0, 0, 1);
    const glm::mat3& r = pose.rotation;
    cv::Matx33d rt(r[0][0], r[1][0], pose.translation.x, r[0][1], r[1][1], pose.translation.y, r[0][2], r[1][2],
                   pose.translation.z);
    double sx = page.width / level.cols, sy = page.height / level.rows;
    cv::Matx33d s(sx, 0, 0.5 * sx - page.width / 2, 0, sy, 0.5 * sy - page.height / 2, 0, 0, 1);
    return K * rt * s;
}

}  // namespace

// Find, Visible and Render leave locking to the caller, while AddKey locks for itself and must be
// called with the mutex free, since std::mutex is not recursive.
struct SyntheticSource::Impl {
    mutable std::mutex mutex;
    std::vector<Page> pages;
    cv::Mat background;
    std::function<SyntheticEffects(double)> effects;

    Page* Find(const std::string& name) {
        for (auto& p : pages)
            if (p.name == name) return &p;
        return nullptr;
    }

    void AddKey(const std::string& name, Keyframe key) {
        std::lock_guard lock(mutex);
        Page* page = Find(name);
        if (!page) return;
        // Inserting after equal times keeps the list sorted and lets the latest call win when two
        // keyframes share a time.
        auto at = std::upper_bound(page->keys.begin(), page->keys.end(), key.time,
                                   [](double t, const Keyframe& k) { return t < k.time; });
        page->keys.insert(at, key);
    }

    // Tests depth only, so projecting never divides by a zero or negative z; a page outside the
    // picture still passes.
    bool Visible(const Page& page, const Pose& pose) const {
        for (const auto& c : CornerPoints(page))
            if (pose.Apply(c).z < kMinDepth) return false;
        return true;
    }

    void DrawPage(cv::Mat& frame, const Page& page, const Pose& pose, const CameraIntrinsics& k) const {
        double apparent = 0;
        auto corners = CornerPoints(page);
        for (int i = 0; i < 4; ++i)
            apparent = std::max<double>(apparent, glm::length(k.Project(pose.Apply(corners[i])) -
                                                              k.Project(pose.Apply(corners[(i + 1) % 4]))));
        // Takes the smallest level still at least as wide as the longest projected edge, which
        // limits aliasing. With levels 1024, 512 and 256 wide and an edge of 300 pixels, 512 is
        // used.
        std::size_t level = 0;
        while (level + 1 < page.levels.size() && page.levels[level + 1].cols >= apparent) ++level;
        const cv::Mat& src = page.levels[level];
        // The transparent border keeps the pixels around the page, so pages drawn later lie over
        // earlier ones whatever their depth.
        cv::warpPerspective(src, frame, cv::Mat(PageToFrame(k, pose, page, src)), frame.size(), cv::INTER_LINEAR,
                            cv::BORDER_TRANSPARENT);
    }

    void DrawOccluder(cv::Mat& frame, const Page& page, const Pose& pose, double share,
                      const CameraIntrinsics& k) const {
        // The strip starts half a page outside the left, top and bottom edges, so no rim of the
        // page shows. For a width of 200 and a share of 0.25 it runs from x = -200 to -50, while
        // the page begins at -100.
        float w = page.width, h = page.height;
        float right = -w / 2 + static_cast<float>(std::clamp(share, 0.0, 1.0)) * w;
        std::vector<cv::Point> poly;
        for (glm::vec3 p : {glm::vec3(-w, -h, 0), glm::vec3(right, -h, 0), glm::vec3(right, h, 0), glm::vec3(-w, h, 0)}) {
            glm::vec2 px = k.Project(pose.Apply(p));
            poly.emplace_back(cvRound(px.x), cvRound(px.y));
        }
        cv::fillConvexPoly(frame, poly, cv::Scalar(196, 150, 120), cv::LINE_AA);
    }

    cv::Mat Render(double time, const CameraIntrinsics& k, const SyntheticEffects& fx) const {
        cv::Mat frame = background.clone();
        for (const auto& page : pages) {
            auto pose = PoseAt(page, time);
            if (!pose || !Visible(page, *pose)) continue;
            DrawPage(frame, page, *pose, k);
            if (fx.occludedPage == page.name && fx.occludedShare > 0) DrawOccluder(frame, page, *pose, fx.occludedShare, k);
        }
        if (fx.handRadius > 0) {
            cv::Point centre(cvRound(fx.handX * frame.cols), cvRound(fx.handY * frame.rows));
            int r = cvRound(fx.handRadius * frame.cols);
            // A palm with a forearm leaving the picture at the bottom.
            cv::ellipse(frame, centre, cv::Size(r, cvRound(r * 1.2)), 0, 0, 360, cv::Scalar(196, 150, 120), cv::FILLED,
                        cv::LINE_AA);
            cv::rectangle(frame, cv::Rect(centre.x - r * 3 / 5, centre.y, r * 6 / 5, frame.rows), cv::Scalar(190, 146, 118),
                          cv::FILLED);
        }
        return frame;
    }
};

SyntheticSource::SyntheticSource(const CameraIntrinsics& intrinsics, std::uint32_t backgroundSeed)
    : impl_(std::make_unique<Impl>()), intrinsics_(intrinsics) {
    impl_->background = AsMat(PageGenerator::Background(backgroundSeed, intrinsics.width, intrinsics.height)).clone();
}

SyntheticSource::~SyntheticSource() = default;

void SyntheticSource::AddPage(const std::string& name, const Image& image, float printedWidth, float printedHeight) {
    Page page;
    page.name = name;
    cv::Mat rgb = AsMat(image).clone();
    // Three channels match the background; with another type warpPerspective would allocate a new
    // picture instead of drawing into the frame.
    if (rgb.channels() == 1) cv::cvtColor(rgb, rgb, cv::COLOR_GRAY2RGB);
    page.levels.push_back(rgb);
    while (page.levels.back().cols > 32) {
        cv::Mat down;
        cv::pyrDown(page.levels.back(), down);
        page.levels.push_back(down);
    }
    page.width = printedWidth;
    page.height = printedHeight > 0 ? printedHeight : printedWidth * image.height / image.width;
    std::lock_guard lock(impl_->mutex);
    impl_->pages.push_back(std::move(page));
}

void SyntheticSource::Show(const std::string& name, double time, const Pose& pose) {
    impl_->AddKey(name, {time, true, false, pose});
}

void SyntheticSource::Show(const std::string& name, double time) {
    float width = 0;
    {
        // The lock ends with this block because AddKey takes the same mutex. An unknown name
        // leaves the width at 0 and adds no keyframe.
        std::lock_guard lock(impl_->mutex);
        if (const Page* page = impl_->Find(name)) width = page->width;
    }
    if (width > 0) Show(name, time, PoseForWidth(width, 0.45));
}

void SyntheticSource::MoveTo(const std::string& name, double time, const Pose& pose) {
    impl_->AddKey(name, {time, true, true, pose});
}

// The empty pose is not used: a hidden keyframe yields no pose, so a MoveTo after Hide makes the
// page appear only on arrival.
void SyntheticSource::Hide(const std::string& name, double time) { impl_->AddKey(name, {time, false, false, {}}); }

// The function runs inside Read with the mutex held, so it must not call methods of this source
// that lock.
void SyntheticSource::SetEffects(std::function<SyntheticEffects(double)> effects) {
    std::lock_guard lock(impl_->mutex);
    impl_->effects = std::move(effects);
}

Pose SyntheticSource::PoseForWidth(float printedWidth, double widthShare, glm::vec2 centre, double tiltDegrees,
                                   double rollDegrees) const {
    Pose p;
    // Solves the pinhole relation for depth: with fx 800, a page 200 wide and half of a 640-pixel
    // picture, z = 800 * 200 / 320 = 500.
    double z = intrinsics_.fx * printedWidth / (widthShare * intrinsics_.width);
    double px = centre.x * intrinsics_.width, py = centre.y * intrinsics_.height;
    p.translation = glm::vec3((px - intrinsics_.cx) / intrinsics_.fx * z, (py - intrinsics_.cy) / intrinsics_.fy * z, z);
    glm::mat4 roll = glm::rotate(glm::mat4(1.0f), static_cast<float>(glm::radians(rollDegrees)), glm::vec3(0, 0, 1));
    glm::mat4 tilt = glm::rotate(glm::mat4(1.0f), static_cast<float>(glm::radians(tiltDegrees)), glm::vec3(1, 0, 0));
    // Tilt acts first, about the page's own horizontal axis, then roll turns the result in the
    // picture. A positive tilt moves the bottom edge away from the camera.
    p.rotation = glm::mat3(roll * tilt);
    return p;
}

std::vector<TruePose> SyntheticSource::Truth(double time) const {
    std::lock_guard lock(impl_->mutex);
    std::vector<TruePose> out;
    for (const auto& page : impl_->pages) {
        auto pose = PoseAt(page, time);
        if (!pose || !impl_->Visible(page, *pose)) continue;
        TruePose t{page.name, *pose, {}};
        auto corners = CornerPoints(page);
        for (int i = 0; i < 4; ++i) t.corners[i] = intrinsics_.Project(pose->Apply(corners[i]));
        out.push_back(t);
    }
    return out;
}

bool SyntheticSource::Open(std::string&) { return true; }

bool SyntheticSource::Read(double time, Frame& frame) {
    std::lock_guard lock(impl_->mutex);
    SyntheticEffects fx = impl_->effects ? impl_->effects(time) : SyntheticEffects{};
    cv::Mat picture;
    if (fx.exposure > 0) {
        // Summing in floats avoids clipping at 255 before the average. An exposure of 0.02 s
        // samples at offsets -0.01, -0.005, 0, 0.005 and 0.01 s.
        cv::Mat sum = cv::Mat::zeros(impl_->background.size(), CV_32FC3);
        for (int i = 0; i < kBlurSamples; ++i) {
            double t = time + fx.exposure * (static_cast<double>(i) / (kBlurSamples - 1) - 0.5);
            cv::accumulate(impl_->Render(t, intrinsics_, fx), sum);
        }
        sum.convertTo(picture, CV_8UC3, fx.gain / kBlurSamples, fx.bias);
    } else {
        impl_->Render(time, intrinsics_, fx).convertTo(picture, CV_8UC3, fx.gain, fx.bias);
    }
    if (fx.noiseSigma > 0) {
        cv::Mat noise(picture.size(), CV_16SC3);
        // Seeding from the time in milliseconds gives the same noise whenever a time is read
        // again.
        cv::RNG rng(static_cast<std::uint64_t>(std::llround(time * 1000.0)) * 7919u + 17u);
        rng.fill(noise, cv::RNG::NORMAL, 0, fx.noiseSigma);
        cv::Mat wide;
        // Signed 16-bit values let noise go below 0 or above 255; the conversion back clamps to
        // the 8-bit range.
        picture.convertTo(wide, CV_16SC3);
        wide += noise;
        wide.convertTo(picture, CV_8UC3);
    }
    frame.image = FromMat(picture);
    frame.timestamp = time;
    return true;
}

}  // namespace tracking
