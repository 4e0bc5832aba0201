#include "platform/tracking/FrameProcessor.h"

#include "platform/tracking/CvImage.h"
#include "platform/tracking/DataSet.h"
#include "platform/tracking/FocusedLook.h"
#include "platform/tracking/OneEuroFilter.h"
#include "platform/tracking/Recognizer.h"
#include "platform/tracking/TargetFollower.h"
#include "platform/tracking/TrackingLog.h"

#include <opencv2/calib3d.hpp>
#include <opencv2/imgproc.hpp>
#include <opencv2/video/tracking.hpp>

#include <algorithm>
#include <chrono>

namespace tracking {
namespace {

constexpr int kFlowLevels = 3;
constexpr double kGoodFit = 1.5;
constexpr double kGoodCoverage = 0.25;  // share of the page the followed points must span
constexpr double kPredictionDamping = 0.85;
constexpr int kAnchorEvery = 10;            // frames between re-anchoring a followed page
constexpr double kFastMotionPixels = 4.0;   // per frame; faster pages are re-anchored first
constexpr double kSwingPixels = 4.0;        // corner jump beyond the points' motion that
constexpr double kSwingRatio = 2.0;         // calls for a re-anchoring at once

using Clock = std::chrono::steady_clock;

double MsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

struct Track {
    TargetKey key;
    const DataSet* dataSet = nullptr;
    TrackingStatus status = TrackingStatus::NO_POSE;
    TrackingStatus reported = TrackingStatus::NO_POSE;
    std::unique_ptr<TargetFollower> follower;
    cv::Mat reference;  // loaded from the database when first found
    OneEuroFilter filter{1.0, 0.1, 3.0};
    std::vector<double> corners;   // smoothed, 8 values
    std::vector<double> velocity;  // pixels per second, for prediction
    double lostAt = 0;
    double lastTime = 0;
    int points = 0;
    Pose pose;
    cv::Matx33d homography = cv::Matx33d::eye();  // the latest measured one
};

// Page coordinates (0..1 from edge to edge) to reference pixels (centres at whole numbers).
cv::Matx33d PageToReference(const TargetModel& m) {
    return {static_cast<double>(m.imageWidth), 0, -0.5, 0, static_cast<double>(m.imageHeight), -0.5, 0, 0, 1};
}

std::vector<double> Flatten(const std::vector<cv::Point2f>& corners) {
    std::vector<double> out;
    for (const auto& c : corners) out.push_back(c.x), out.push_back(c.y);
    return out;
}

}  // namespace

struct FrameProcessor::Impl {
    TrackerSettings settings;
    CameraIntrinsics intrinsics;
    std::vector<std::shared_ptr<const DataSet>> sets;
    std::vector<const DataSetContent*> contents;
    std::vector<Track> tracks;
    std::vector<cv::Mat> previousPyramid;
    int band = 0;
    int part = 0;  // of the frame, looked at closer

    const DataSet* OwnerOf(const DataSetContent* content) const {
        for (const auto& s : sets)
            if (s->Content().get() == content) return s.get();
        return nullptr;
    }

    Track* Find(const TargetKey& key) {
        for (auto& t : tracks)
            if (t.key == key) return &t;
        return nullptr;
    }

    void FollowAll(const std::vector<cv::Mat>& pyramid, const cv::Mat& gray, double time) {
        for (auto& t : tracks) {
            if (!t.follower) continue;
            if (!previousPyramid.empty() && t.follower->Track(previousPyramid, pyramid, gray)) {
                bool good = t.follower->Points() >= TargetFollower::kGoodPoints && t.follower->FitError() <= kGoodFit &&
                            t.follower->Coverage() >= kGoodCoverage;
                t.status = good ? TrackingStatus::TRACKED : TrackingStatus::LIMITED;
                t.points = t.follower->Points();
                continue;
            }
            Lose(t, time);
        }
    }

    // Following failed: the pose is predicted for a while (extended tracking).
    void Lose(Track& t, double time) {
        t.follower.reset();
        t.status = TrackingStatus::EXTENDED_TRACKED;
        t.velocity = t.filter.Velocity();
        t.lostAt = time;
        t.points = 0;
    }

    // At most one followed page per frame is re-anchored to its reference: one whose fit
    // swung (its corners jumped far more than its points moved: the points slid along
    // repeated print, or gathered in one part of the page) first, then a fast-moving one
    // (optical flow drifts most under motion blur), else the longest unanchored.
    // A page whose picture no longer agrees with the frame has drifted off it: it is lost
    // (and searched for again) rather than shown in the wrong place.
    void Reanchor(const cv::Mat& gray, double time) {
        Track* chosen = nullptr;
        double best = 0;
        for (auto& t : tracks) {
            if (!t.follower) continue;
            int since = t.follower->FramesSinceAnchor();
            bool fast = t.follower->LastMotion() >= kFastMotionPixels && since >= 1;
            bool swung = t.follower->CornerJump() > kSwingPixels + kSwingRatio * t.follower->LastMotion() && since >= 1;
            double priority = swung ? 2000.0 : fast ? 1000.0 + t.follower->LastMotion() : since >= kAnchorEvery ? since : 0;
            if (priority > best) best = priority, chosen = &t;
        }
        if (!chosen) return;
        chosen->follower->Reanchor(gray);
        if (!chosen->reference.empty() && chosen->follower->Agreement() < kMinAgreement) Lose(*chosen, time);
    }

    // Extended targets drift on their last velocity until their time is up.
    void Predict(double time) {
        for (auto& t : tracks) {
            if (t.status != TrackingStatus::EXTENDED_TRACKED || t.follower) continue;
            if (time - t.lostAt > settings.extendedSeconds) {
                t.status = TrackingStatus::NO_POSE;
                continue;
            }
            double dt = time - t.lastTime;
            for (std::size_t i = 0; i < t.corners.size() && i < t.velocity.size(); ++i) {
                t.corners[i] += t.velocity[i] * dt;
                t.velocity[i] *= kPredictionDamping;
            }
        }
    }

    int Followed() const {
        return static_cast<int>(std::count_if(tracks.begin(), tracks.end(), [](const Track& t) {
            return t.status != TrackingStatus::NO_POSE;
        }));
    }

    cv::Mat SearchMask(cv::Size size) const {
        cv::Mat mask;
        for (const auto& t : tracks) {
            if (!t.follower) continue;
            if (mask.empty()) mask = cv::Mat(size, CV_8U, cv::Scalar(255));
            std::vector<cv::Point> quad;
            for (const auto& c : Recognizer::Corners(t.key.Model(), t.follower->Homography()))
                quad.emplace_back(cvRound(c.x), cvRound(c.y));
            cv::fillConvexPoly(mask, quad, cv::Scalar(0));
        }
        return mask;
    }

    // A verified detection becomes a followed page once its pose, refined against the page
    // picture, shows that picture in the frame.
    bool Accept(const Detection& d, const cv::Mat& gray) {
        Track* existing = Find(d.key);
        if (existing && existing->follower) return false;
        if (!existing && Followed() >= settings.maxTargets) return false;
        cv::Mat reference = existing ? existing->reference : cv::Mat();
        if (reference.empty()) {
            std::string error;
            reference = d.key.content->ReferenceImage(d.key.index, error);
            if (reference.empty()) LogWarning(d.key.Model().name + ": " + error);
        }
        auto follower = std::make_unique<TargetFollower>(d.key.Model(), reference, d.homography, gray);
        if (!reference.empty() && follower->Agreement() < kMinAgreement) return false;
        if (!existing) {
            existing = &tracks.emplace_back();
            existing->key = d.key;
            existing->dataSet = OwnerOf(d.key.content);
            existing->filter = OneEuroFilter(settings.smoothingCutoff, settings.smoothingBeta, 3.0);
        }
        bool regained = existing->status == TrackingStatus::EXTENDED_TRACKED;
        existing->reference = reference;
        existing->follower = std::move(follower);
        existing->status = regained ? TrackingStatus::TRACKED : TrackingStatus::DETECTED;
        existing->points = d.inliers;
        return true;
    }

    // Looks for pages not yet followed: in one band of scales per frame and, while none is
    // followed, closer in one part of the frame (all of them in the full search), trying
    // targets lost a moment ago first, then the index's best guesses. Both share the
    // frame's work budget.
    void Search(const cv::Mat& gray) {
        bool anyLost = std::any_of(tracks.begin(), tracks.end(), [](const Track& t) {
            return t.status == TrackingStatus::EXTENDED_TRACKED;
        });
        if (contents.empty() || (Followed() >= settings.maxTargets && !anyLost)) return;
        long work = 0;
        const cv::Mat mask = SearchMask(gray.size());
        auto searchBand = [&](const SearchBand& b) {
            SearchWith(FeatureExtractor::Frame(gray, b.firstLevel, b.levelCount, b.features, mask), gray, work);
        };
        auto lookCloser = [&](int part) {
            cv::Rect area = FocusedLook::Part(part, gray.size());
            work += FocusedLook::Work(area);
            SearchWith(FocusedLook::Features(gray, area, mask), gray, work);
        };
        if (settings.fullSearch) {
            for (const SearchBand& b : kSearchBands) searchBand(b);
            for (int p = 0; p < FocusedLook::kParts; ++p) lookCloser(p);
            return;
        }
        searchBand(kSearchBands[band]);
        band = (band + 1) % static_cast<int>(std::size(kSearchBands));
        // While pages are followed the band alone looks for more: the frame already pays
        // for following them.
        if (std::any_of(tracks.begin(), tracks.end(), [](const Track& t) { return t.follower != nullptr; })) return;
        lookCloser(part);
        part = (part + 1) % FocusedLook::kParts;
    }

    // Verifies the candidates for a set of frame features; `work` counts the frame's work so far.
    void SearchWith(const FeatureSet& features, const cv::Mat& gray, long& work) {
        std::vector<TargetKey> candidates;
        for (const auto& t : tracks)
            if (t.status == TrackingStatus::EXTENDED_TRACKED) candidates.push_back(t.key);
        auto guesses = Recognizer::Candidates(contents, features, gray.size(), kCandidates, [&](const TargetKey& k) {
            const Track* t = Find(k);
            return t && (t->follower || t->status == TrackingStatus::EXTENDED_TRACKED);
        });
        candidates.insert(candidates.end(), guesses.begin(), guesses.end());
        // The first candidate is always checked, the others while the frame's work lasts.
        for (std::size_t i = 0; i < candidates.size(); ++i) {
            if (i > 0 && !settings.fullSearch && work > settings.searchWork) break;
            work += static_cast<long>(features.descriptors.rows) * candidates[i].Model().descriptors.rows;
            if (auto d = Recognizer::Verify(candidates[i], features, gray.size())) Accept(*d, gray);
        }
    }

    void UpdatePose(Track& t, double time) {
        if (t.follower) {
            t.homography = t.follower->Homography();
            auto raw = Flatten(Recognizer::Corners(t.key.Model(), t.homography));
            if (t.status == TrackingStatus::DETECTED) t.filter.Reset();
            t.corners = settings.smoothing ? t.filter.Filter(raw, time) : raw;
        }
        t.lastTime = time;
        const TargetModel& m = t.key.Model();
        std::vector<cv::Point3f> object{{-m.width / 2, -m.height / 2, 0},
                                        {m.width / 2, -m.height / 2, 0},
                                        {m.width / 2, m.height / 2, 0},
                                        {-m.width / 2, m.height / 2, 0}};
        std::vector<cv::Point2f> image;
        for (int i = 0; i < 4; ++i) image.emplace_back(static_cast<float>(t.corners[2 * i]), static_cast<float>(t.corners[2 * i + 1]));
        cv::Matx33d k(intrinsics.fx, 0, intrinsics.cx, 0, intrinsics.fy, intrinsics.cy, 0, 0, 1);
        cv::Vec3d rvec, tvec;
        if (!cv::solvePnP(object, image, k, cv::noArray(), rvec, tvec, false, cv::SOLVEPNP_IPPE)) return;
        cv::Matx33d r;
        cv::Rodrigues(rvec, r);
        for (int col = 0; col < 3; ++col)
            for (int row = 0; row < 3; ++row) t.pose.rotation[col][row] = static_cast<float>(r(row, col));
        t.pose.translation = glm::vec3(tvec[0], tvec[1], tvec[2]);
    }

    void Report(FrameResult& result) {
        for (auto& t : tracks) {
            if (t.status != t.reported) result.changes.push_back({t.key.Model().name, t.dataSet, t.reported, t.status});
            t.reported = t.status;
            if (t.status == TrackingStatus::NO_POSE) continue;
            TargetResult r{t.key.Model().name, t.dataSet, t.status, t.pose, {}, t.points};
            for (int i = 0; i < 4; ++i)
                r.corners[i] = glm::vec2(static_cast<float>(t.corners[2 * i]), static_cast<float>(t.corners[2 * i + 1]));
            cv::Matx33d pageToFrame = t.homography * PageToReference(t.key.Model());
            for (int i = 0; i < 9; ++i) r.pageToFrame[i] = pageToFrame.val[i] / pageToFrame.val[8];
            result.targets.push_back(r);
        }
        std::erase_if(tracks, [](const Track& t) { return t.status == TrackingStatus::NO_POSE; });
    }

    std::vector<StatusChange> DropWhere(const std::function<bool(const Track&)>& drop) {
        std::vector<StatusChange> changes;
        for (auto& t : tracks)
            if (drop(t) && t.reported != TrackingStatus::NO_POSE)
                changes.push_back({t.key.Model().name, t.dataSet, t.reported, TrackingStatus::NO_POSE});
        std::erase_if(tracks, drop);
        return changes;
    }
};

FrameProcessor::FrameProcessor(TrackerSettings settings) : impl_(std::make_unique<Impl>()) {
    settings.maxTargets = std::clamp(settings.maxTargets, 1, 4);
    impl_->settings = settings;
}

FrameProcessor::~FrameProcessor() = default;

void FrameProcessor::SetIntrinsics(const CameraIntrinsics& intrinsics) { impl_->intrinsics = intrinsics; }

std::vector<StatusChange> FrameProcessor::SetDataSets(const std::vector<std::shared_ptr<const DataSet>>& sets) {
    std::vector<const DataSetContent*> contents;
    for (const auto& s : sets)
        if (s && s->Content()) contents.push_back(s->Content().get());
    auto changes = impl_->DropWhere([&](const Track& t) {
        return std::find(contents.begin(), contents.end(), t.key.content) == contents.end();
    });
    impl_->sets = sets;
    impl_->contents = std::move(contents);
    return changes;
}

FrameResult FrameProcessor::Process(const Frame& frame) {
    FrameResult result;
    result.timestamp = frame.timestamp;
    cv::Mat gray = ToGray(frame.image);
    if (gray.empty()) return result;
    Impl& s = *impl_;
    if (s.intrinsics.width != gray.cols || s.intrinsics.height != gray.rows)
        s.intrinsics = s.intrinsics.Scaled(gray.cols, gray.rows);
    // A picture of another size cannot be followed from the last one: its pages are searched anew.
    if (!s.previousPyramid.empty() && s.previousPyramid.front().size() != gray.size()) s.previousPyramid.clear();
    auto start = Clock::now();
    std::vector<cv::Mat> pyramid;
    cv::buildOpticalFlowPyramid(gray, pyramid, cv::Size(17, 17), kFlowLevels);
    s.FollowAll(pyramid, gray, frame.timestamp);
    s.Reanchor(gray, frame.timestamp);
    s.Predict(frame.timestamp);
    result.trackingMs = MsSince(start);
    auto searchStart = Clock::now();
    s.Search(gray);
    result.searchMs = MsSince(searchStart);
    auto poseStart = Clock::now();
    for (auto& t : s.tracks)
        if (t.status != TrackingStatus::NO_POSE) s.UpdatePose(t, frame.timestamp);
    s.Report(result);
    s.previousPyramid = std::move(pyramid);
    result.trackingMs += MsSince(poseStart);
    return result;
}

std::vector<StatusChange> FrameProcessor::Reset() {
    impl_->previousPyramid.clear();
    impl_->band = 0;
    impl_->part = 0;
    return impl_->DropWhere([](const Track&) { return true; });
}

}  // namespace tracking
