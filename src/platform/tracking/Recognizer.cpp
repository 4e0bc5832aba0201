#include "platform/tracking/Recognizer.h"

#include <opencv2/calib3d.hpp>
#include <opencv2/features2d.hpp>
#include <opencv2/imgproc.hpp>

#include <algorithm>

namespace tracking {
namespace {

constexpr float kRatio = 0.8f;
constexpr float kMaxDistance = 70.0f;
constexpr double kRansacPixels = 6.0;
constexpr float kMinScore = 0.01f;

struct Scored {
    TargetKey key;
    float score;
};

void ScoreDataSet(const DataSetContent& set, const cv::Mat& descriptors, std::vector<Scored>& out,
                  const std::function<bool(const TargetKey&)>& excluded) {
    if (set.targets.empty() || set.postings.empty()) return;
    std::vector<std::uint32_t> words(descriptors.rows);
    for (int r = 0; r < descriptors.rows; ++r) words[r] = set.vocabulary.Quantize(descriptors.ptr(r));
    std::sort(words.begin(), words.end());
    std::vector<float> scores(set.targets.size(), 0.0f);
    for (std::size_t i = 0; i < words.size();) {
        std::size_t j = i;
        while (j < words.size() && words[j] == words[i]) ++j;
        std::uint32_t w = words[i];
        float query = static_cast<float>(j - i) * set.idf[w];
        for (const auto& [target, weight] : set.postings[w]) scores[target] += std::min(query, weight);
        i = j;
    }
    for (std::uint32_t t = 0; t < scores.size(); ++t) {
        if (set.targetNorms[t] <= 0) continue;
        float s = scores[t] / set.targetNorms[t];
        TargetKey key{&set, t};
        if (s >= kMinScore && !excluded(key)) out.push_back({key, s});
    }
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
    for (int i = 0; i < n; ++i) out.push_back(scored[i].key);
    return out;
}

std::optional<Detection> Recognizer::Verify(const TargetKey& key, const FeatureSet& frame, cv::Size frameSize) {
    const TargetModel& model = key.Model();
    if (frame.descriptors.rows < kMinInliers || model.descriptors.rows < kMinInliers) return std::nullopt;
    cv::BFMatcher matcher(cv::NORM_HAMMING);
    std::vector<std::vector<cv::DMatch>> knn;
    matcher.knnMatch(frame.descriptors, model.descriptors, knn, 2);
    std::vector<cv::Point2f> ref, cur;
    for (const auto& m : knn) {
        if (m.empty() || m[0].distance > kMaxDistance) continue;
        if (m.size() > 1 && m[0].distance > kRatio * m[1].distance) continue;
        ref.push_back(model.points[m[0].trainIdx]);
        cur.push_back(frame.points[m[0].queryIdx]);
    }
    if (static_cast<int>(ref.size()) < kMinInliers) return std::nullopt;
    std::vector<unsigned char> mask;
    cv::Mat h = cv::findHomography(ref, cur, cv::RANSAC, kRansacPixels, mask, 1000, 0.995);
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
