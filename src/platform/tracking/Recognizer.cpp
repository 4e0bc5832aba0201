#include "platform/tracking/Recognizer.h"

#include <opencv2/calib3d.hpp>
#include <opencv2/imgproc.hpp>

#include <algorithm>
#include <array>
#include <cmath>
#include <numeric>

namespace tracking {
namespace {

constexpr float kRatio = 0.8f;
constexpr float kSameSpot = 3.0f;  // reference pixels
constexpr float kAmbiguousDistance = 50.0f;
constexpr float kMaxDistance = 70.0f;
constexpr double kRansacPixels = 6.0;
constexpr int kVoteDistance = 50;
constexpr float kMinVotes = 4.0f;
constexpr int kVoteColumns = 4, kVoteRows = 3;  // parts of the frame votes are kept for
constexpr int kWordsPerFeature = 6;  // a frame feature is looked up under its nearest words
constexpr int kWordSlack = 16;       // bits farther than the nearest word, summed down the tree
constexpr int kNearestSlack = 2;     // a feature votes for the targets this close to its nearest
constexpr float kRunnerUpShare = 0.25f;  // weaker candidates are not worth verifying

struct Scored {
    TargetKey key;
    float score;
};

// Each frame feature votes, weighted by its word's rarity, for the targets holding its
// nearest descriptor under its words (within a bit or two of the nearest, and at most one
// vote per target and feature): a feature close to many pages' descriptors tells little,
// and voting for all of them let pages of common-looking print outvote the shown one.
// Votes are kept per part of the frame and a target scores its best 2 x 2 block of parts,
// less what an average block of the rest of the frame gave it: a page lies in one place,
// while votes from a busy background (a chessboard, a table of other printed pages) are
// spread over the frame.
void ScoreDataSet(const DataSetContent& set, const FeatureSet& frame, cv::Size frameSize, std::vector<Scored>& out,
                  const std::function<bool(const TargetKey&)>& excluded) {
    if (set.targets.empty() || set.postings.empty()) return;
    constexpr int kCells = kVoteColumns * kVoteRows;
    std::vector<float> votes(set.targets.size() * kCells, 0.0f);
    std::vector<int> lastVoter(set.targets.size(), -1);
    struct Hit {
        std::uint32_t target;
        int distance;
        float weight;
    };
    std::vector<Hit> hits;
    for (int r = 0; r < frame.descriptors.rows; ++r) {
        const std::uint8_t* q = frame.descriptors.ptr(r);
        int cx = std::clamp(static_cast<int>(frame.points[r].x * kVoteColumns / frameSize.width), 0, kVoteColumns - 1);
        int cy = std::clamp(static_cast<int>(frame.points[r].y * kVoteRows / frameSize.height), 0, kVoteRows - 1);
        int cell = cy * kVoteColumns + cx;
        std::array<std::uint32_t, kWordsPerFeature> words;
        int wordCount = set.vocabulary.NearestWords(q, words, kWordSlack);
        hits.clear();
        int nearest = kVoteDistance;
        for (int k = 0; k < wordCount; ++k) {
            std::uint32_t w = words[k];
            const DataSetContent::Posting& p = set.postings[w];
            if (p.targets.size() > set.longestUsefulPosting) continue;
            for (std::size_t i = 0; i < p.targets.size(); ++i) {
                int distance = HammingDistance32(q, &p.descriptors[32 * i]);
                if (distance > kVoteDistance) continue;
                hits.push_back({p.targets[i], distance, set.idf[w]});
                nearest = std::min(nearest, distance);
            }
        }
        for (const Hit& h : hits) {
            if (h.distance > nearest + kNearestSlack || lastVoter[h.target] == r) continue;
            votes[h.target * kCells + cell] += h.weight;
            lastVoter[h.target] = r;
        }
    }
    for (std::uint32_t t = 0; t < set.targets.size(); ++t) {
        const float* v = &votes[t * kCells];
        float best = 0, total = std::accumulate(v, v + kCells, 0.0f);
        for (int y = 0; y + 1 < kVoteRows; ++y)
            for (int x = 0; x + 1 < kVoteColumns; ++x) {
                int c = y * kVoteColumns + x;
                best = std::max(best, v[c] + v[c + 1] + v[c + kVoteColumns] + v[c + kVoteColumns + 1]);
            }
        float background = (total - best) * 4 / (kCells - 4);  // an average block outside the best
        TargetKey key{&set, t};
        if (total >= kMinVotes && !excluded(key)) out.push_back({key, std::max(0.0f, best - background)});
    }
}

// Nearest model descriptor of every frame descriptor, split by Lowe's ratio test into
// distinctive matches and ambiguous ones (a close match with a close rival: repeated
// letters of a text page). The runner-up must lie elsewhere on the page: the same corner
// described at another scale or in a steep view is no rival.
struct Matches {
    std::vector<cv::DMatch> distinctive, ambiguous;
};

Matches MatchToModel(const cv::Mat& frame, const TargetModel& model) {
    Matches out;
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
        if (bestIndex < 0) continue;
        if (best <= kMaxDistance && best <= kRatio * second)
            out.distinctive.emplace_back(q, bestIndex, static_cast<float>(best));
        else if (best <= kAmbiguousDistance)
            out.ambiguous.emplace_back(q, bestIndex, static_cast<float>(best));
    }
    auto closest = [](const cv::DMatch& a, const cv::DMatch& b) { return a.distance < b.distance; };
    std::sort(out.distinctive.begin(), out.distinctive.end(), closest);
    std::sort(out.ambiguous.begin(), out.ambiguous.end(), closest);
    return out;
}

}  // namespace

std::vector<TargetKey> Recognizer::Candidates(const std::vector<const DataSetContent*>& sets, const FeatureSet& frame,
                                              cv::Size frameSize, int count,
                                              const std::function<bool(const TargetKey&)>& excluded) {
    std::vector<Scored> scored;
    if (frame.descriptors.empty()) return {};
    for (const DataSetContent* set : sets) ScoreDataSet(*set, frame, frameSize, scored, excluded);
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
    Matches matches = MatchToModel(frame.descriptors, model);
    // Distinctive and ambiguous matches together: ambiguous ones can only add support to a
    // geometry they agree with. OpenCV's USAC with graph-cut local optimisation finds the
    // page's geometry among many false matches (a busy table, a steep page) where a
    // PROSAC-ordered estimator (RHO) settled on a wrong one.
    std::vector<cv::DMatch> ordered = matches.distinctive;
    ordered.insert(ordered.end(), matches.ambiguous.begin(), matches.ambiguous.end());
    if (static_cast<int>(ordered.size()) < kMinInliers) return std::nullopt;
    std::vector<cv::Point2f> ref, cur;
    for (const auto& m : ordered) ref.push_back(model.points[m.trainIdx]), cur.push_back(frame.points[m.queryIdx]);
    std::vector<unsigned char> mask;
    cv::Mat h = cv::findHomography(ref, cur, cv::USAC_ACCURATE, kRansacPixels, mask, 2000, 0.995);
    if (h.empty()) return std::nullopt;
    int inliers = cv::countNonZero(mask);
    if (inliers < kMinInliers || inliers * 4 < static_cast<int>(matches.distinctive.size())) return std::nullopt;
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
