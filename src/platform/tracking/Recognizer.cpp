#include "platform/tracking/Recognizer.h"

#include <opencv2/calib3d.hpp>
#include <opencv2/imgproc.hpp>

#include <algorithm>
#include <cmath>

namespace tracking {
namespace {

constexpr float kRatio = 0.85f;
constexpr float kSameSpot = 3.0f;  // reference pixels
constexpr float kMaxDistance = 70.0f;
constexpr double kRansacPixels = 6.0;
constexpr int kVoteDistance = 50;
constexpr float kMinVotes = 4.0f;
constexpr float kRunnerUpShare = 0.25f;  // weaker candidates are not worth verifying

struct Scored {
    TargetKey key;
    float score;
};

// Each frame feature votes, weighted by its word's rarity, for every target holding a
// close descriptor under the same word (at most one vote per target and feature).
void ScoreDataSet(const DataSetContent& set, const cv::Mat& descriptors, std::vector<Scored>& out,
                  const std::function<bool(const TargetKey&)>& excluded) {
    if (set.targets.empty() || set.postings.empty()) return;
    std::vector<float> votes(set.targets.size(), 0.0f);
    std::vector<int> lastVoter(set.targets.size(), -1);
    for (int r = 0; r < descriptors.rows; ++r) {
        const std::uint8_t* q = descriptors.ptr(r);
        std::uint32_t w = set.vocabulary.Quantize(q);
        const DataSetContent::Posting& p = set.postings[w];
        if (p.targets.size() > set.longestUsefulPosting) continue;
        for (std::size_t i = 0; i < p.targets.size(); ++i) {
            std::uint32_t target = p.targets[i];
            if (lastVoter[target] == r || HammingDistance32(q, &p.descriptors[32 * i]) > kVoteDistance) continue;
            votes[target] += set.idf[w];
            lastVoter[target] = r;
        }
    }
    for (std::uint32_t t = 0; t < votes.size(); ++t) {
        TargetKey key{&set, t};
        if (votes[t] >= kMinVotes && !excluded(key)) out.push_back({key, votes[t]});
    }
}

// Nearest and second-nearest model descriptor of every frame descriptor; keeps the
// distinctive nearest ones (Lowe's ratio test). The runner-up must lie elsewhere on the
// page: the same corner described at another scale or in a steep view is no rival.
std::vector<cv::DMatch> RatioMatches(const cv::Mat& frame, const TargetModel& model) {
    std::vector<cv::DMatch> good;
    const cv::Mat& descriptors = model.descriptors;
    for (int q = 0; q < frame.rows; ++q) {
        const std::uint8_t* d = frame.ptr(q);
        int best = 257, second = 257, bestIndex = -1;
        for (int m = 0; m < descriptors.rows; ++m) {
            int dist = HammingDistance32(d, descriptors.ptr(m));
            if (dist >= second) continue;
            bool sameSpot = bestIndex >= 0 && cv::norm(model.points[m] - model.points[bestIndex]) < kSameSpot;
            if (dist < best) {
                if (!sameSpot) second = best;
                best = dist, bestIndex = m;
            } else if (!sameSpot) {
                second = dist;
            }
        }
        if (bestIndex >= 0 && best <= kMaxDistance && best <= kRatio * second)
            good.emplace_back(q, bestIndex, static_cast<float>(best));
    }
    return good;
}

}  // namespace

std::vector<TargetKey> Recognizer::Candidates(const std::vector<const DataSetContent*>& sets,
                                              const cv::Mat& descriptors, int count,
                                              const std::function<bool(const TargetKey&)>& excluded) {
    std::vector<Scored> scored;
    if (descriptors.empty()) return {};
    for (const DataSetContent* set : sets) ScoreDataSet(*set, descriptors, scored, excluded);
    int n = std::min(count, static_cast<int>(scored.size()));
    std::partial_sort(scored.begin(), scored.begin() + n, scored.end(),
                      [](const Scored& a, const Scored& b) { return a.score > b.score; });
    std::vector<TargetKey> out;
    for (int i = 0; i < n && scored[i].score >= kRunnerUpShare * scored[0].score; ++i) out.push_back(scored[i].key);
    return out;
}

std::optional<Detection> Recognizer::Verify(const TargetKey& key, const FeatureSet& frame, cv::Size frameSize) {
    const TargetModel& model = key.Model();
    if (frame.descriptors.rows < kMinInliers || model.descriptors.rows < kMinInliers) return std::nullopt;
    std::vector<cv::DMatch> good = RatioMatches(frame.descriptors, model);
    if (static_cast<int>(good.size()) < kMinInliers) return std::nullopt;
    // Best matches first: the PROSAC-style estimator tries them before the doubtful ones.
    std::sort(good.begin(), good.end(), [](const cv::DMatch& a, const cv::DMatch& b) { return a.distance < b.distance; });
    std::vector<cv::Point2f> ref, cur;
    for (const auto& m : good) ref.push_back(model.points[m.trainIdx]), cur.push_back(frame.points[m.queryIdx]);
    std::vector<unsigned char> mask;
    cv::Mat h = cv::findHomography(ref, cur, cv::RHO, kRansacPixels, mask, 2000, 0.995);
    if (h.empty()) return std::nullopt;
    int inliers = cv::countNonZero(mask);
    if (inliers < kMinInliers || inliers * 4 < static_cast<int>(ref.size())) return std::nullopt;
    Detection d{key, cv::Matx33d(h), inliers};
    if (!PlausibleQuad(Corners(model, d.homography), frameSize)) return std::nullopt;
    return d;
}

std::vector<cv::Point2f> Recognizer::Corners(const TargetModel& model, const cv::Matx33d& homography) {
    float w = static_cast<float>(model.imageWidth) - 0.5f, h = static_cast<float>(model.imageHeight) - 0.5f;
    std::vector<cv::Point2f> src{{-0.5f, -0.5f}, {w, -0.5f}, {w, h}, {-0.5f, h}}, dst;
    cv::perspectiveTransform(src, dst, cv::Mat(homography));
    return dst;
}

bool Recognizer::PlausibleQuad(const std::vector<cv::Point2f>& corners, cv::Size frameSize) {
    for (const auto& c : corners)
        if (!std::isfinite(c.x) || !std::isfinite(c.y)) return false;
    if (!cv::isContourConvex(corners)) return false;
    // Corners run clockwise on screen (y down); the other way round is a mirrored page.
    double area = 0;
    for (int i = 0; i < 4; ++i) area += corners[i].cross(corners[(i + 1) % 4]);
    area *= 0.5;
    double frameArea = static_cast<double>(frameSize.area());
    if (area < 0.004 * frameArea || area > 16 * frameArea) return false;
    for (int i = 0; i < 4; ++i)
        if (cv::norm(corners[i] - corners[(i + 1) % 4]) < 12) return false;
    return true;
}

}  // namespace tracking
