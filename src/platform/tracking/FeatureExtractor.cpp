#include "platform/tracking/FeatureExtractor.h"

#include <opencv2/features2d.hpp>
#include <opencv2/imgproc.hpp>

#include <algorithm>
#include <cmath>

namespace tracking {
namespace {

void Append(FeatureSet& out, const std::vector<cv::KeyPoint>& keypoints, const cv::Mat& descriptors, float scale) {
    for (const auto& kp : keypoints) out.points.push_back(kp.pt * scale);
    if (out.descriptors.empty())
        out.descriptors = descriptors.clone();
    else if (!descriptors.empty())
        cv::vconcat(out.descriptors, descriptors, out.descriptors);
}

constexpr int kGridColumns = 8, kGridRows = 6;
constexpr int kDetectedPerKept = 10; // corners detected per corner kept, so every cell has a choice
constexpr int kPatch = 31;           // ORB's patch size, and the border its corners keep
// Grey levels a frame corner must stand out by (ORB's default is 20): a defocused or
// low-contrast page still gives corners, while sensor noise rarely forms one.
constexpr int kFrameCornerContrast = 12;

// The strongest corners, with half of them shared out evenly over a grid first, so that a
// page lying on a detailed background (a circuit board, a patterned cloth) keeps features
// of its own while the most textured parts still get the most.
std::vector<cv::KeyPoint> SpreadOverGrid(std::vector<cv::KeyPoint> keypoints, cv::Size size, int count) {
    if (static_cast<int>(keypoints.size()) <= count) return keypoints;
    std::sort(keypoints.begin(), keypoints.end(),
              [](const cv::KeyPoint& a, const cv::KeyPoint& b) { return a.response > b.response; });
    int share = (count / 2 + kGridColumns * kGridRows - 1) / (kGridColumns * kGridRows);
    std::vector<int> taken(kGridColumns * kGridRows, 0);
    std::vector<cv::KeyPoint> kept, rest;
    for (const auto& kp : keypoints) {
        int cx = std::clamp(static_cast<int>(kp.pt.x * kGridColumns / size.width), 0, kGridColumns - 1);
        int cy = std::clamp(static_cast<int>(kp.pt.y * kGridRows / size.height), 0, kGridRows - 1);
        if (taken[cy * kGridColumns + cx]++ < share) kept.push_back(kp);
        else rest.push_back(kp);
    }
    std::size_t fill = std::min(rest.size(), static_cast<std::size_t>(std::max(0, count - static_cast<int>(kept.size()))));
    kept.insert(kept.end(), rest.begin(), rest.begin() + static_cast<std::ptrdiff_t>(fill));
    return kept;
}

// ORB on one level: `features` corners standing out by `contrast` grey levels.
cv::Ptr<cv::ORB> Orb(int features, int contrast = 20) {
    return cv::ORB::create(features, FeatureExtractor::kScaleStep, 1, kPatch, 0, 2, cv::ORB::HARRIS_SCORE, kPatch, contrast);
}

}  // namespace

cv::Mat FeatureExtractor::WorkingImage(const cv::Mat& gray, int size) {
    double scale = static_cast<double>(size) / std::max(gray.cols, gray.rows);
    cv::Mat out;
    cv::resize(gray, out, cv::Size(), scale, scale, scale < 1 ? cv::INTER_AREA : cv::INTER_LINEAR);
    return out;
}

FeatureSet FeatureExtractor::Reference(const cv::Mat& working) {
    FeatureSet out;
    auto orb = Orb(kFeaturesPerLevel);
    for (int level = 0; level < kReferenceLevels; ++level) {
        float scale = std::pow(kScaleStep, static_cast<float>(level));
        cv::Mat img;
        cv::resize(working, img, cv::Size(), 1.0 / scale, 1.0 / scale, level == 0 ? cv::INTER_LINEAR : cv::INTER_AREA);
        std::vector<cv::KeyPoint> kps;
        cv::Mat desc;
        orb->detectAndCompute(img, cv::noArray(), kps, desc);
        Append(out, kps, desc, scale);
    }
    // The page seen steeply from below or from the side: corners change their look when a
    // page tilts, so views squeezed along each axis are described too (positions mapped
    // back onto the page).
    for (cv::Size2f squeeze : {cv::Size2f(1.0f, kTiltSqueeze), cv::Size2f(kTiltSqueeze, 1.0f)}) {
        for (int level = 0; level < kTiltLevels; ++level) {
            float scale = std::pow(kScaleStep, static_cast<float>(level));
            cv::Mat img;
            cv::resize(working, img, cv::Size(), squeeze.width / scale, squeeze.height / scale, cv::INTER_AREA);
            std::vector<cv::KeyPoint> kps;
            cv::Mat desc;
            auto tilted = Orb(kTiltFeaturesPerLevel);
            tilted->detectAndCompute(img, cv::noArray(), kps, desc);
            for (auto& kp : kps) kp.pt = {kp.pt.x * scale / squeeze.width, kp.pt.y * scale / squeeze.height};
            Append(out, kps, desc, 1.0f);
        }
    }
    return out;
}

FeatureSet FeatureExtractor::Frame(const cv::Mat& gray, int firstLevel, int levelCount, int maxFeatures,
                                   const cv::Mat& mask) {
    // Each level is shrunk from the one before, softened first as far as the step needs (the
    // fine print of a page aliases under plain resampling, and its corners would no longer
    // look like the reference's). Each keeps its own share of the budget, falling by the
    // scale step from level to level as in ORB's own pyramid: corner strengths are larger
    // at fine scales, so levels competing for one budget would leave the coarse ones, where
    // large pages are seen, nearly empty.
    FeatureSet out;
    float first = (1 - 1 / kScaleStep) / (1 - std::pow(1 / kScaleStep, static_cast<float>(levelCount)));
    cv::Mat img = gray;
    float imgScale = 1;
    for (int i = 0; i < levelCount; ++i) {
        float scale = std::pow(kScaleStep, static_cast<float>(firstLevel + i));
        if (scale != imgScale) {
            cv::Size size(cvRound(gray.cols / scale), cvRound(gray.rows / scale));
            float shrink = scale / imgScale;
            cv::Mat soft;  // a new picture: `img` may still be the caller's frame
            if (shrink > 1)
                cv::GaussianBlur(img, soft, cv::Size(), 0.5 * std::sqrt(shrink * shrink - 1));
            else
                soft = img;
            cv::resize(soft, img, size, 0, 0, cv::INTER_LINEAR);
            imgScale = scale;
        }
        cv::Mat m = mask;
        if (!mask.empty() && img.size() != mask.size()) cv::resize(mask, m, img.size(), 0, 0, cv::INTER_NEAREST);
        int count = std::max(1, static_cast<int>(std::lround(maxFeatures * first * std::pow(1 / kScaleStep, static_cast<float>(i)))));
        auto orb = Orb(count * kDetectedPerKept, kFrameCornerContrast);
        std::vector<cv::KeyPoint> kps;
        if (m.empty())
            orb->detect(img, kps);
        else
            orb->detect(img, kps, m);
        kps = SpreadOverGrid(std::move(kps), img.size(), count);
        cv::Mat desc;
        orb->compute(img, kps, desc);
        Append(out, kps, desc, scale);
    }
    return out;
}

FeatureSet FeatureExtractor::Dense(const cv::Mat& gray, int maxFeatures) {
    FeatureSet out;
    auto orb = cv::ORB::create(maxFeatures, kScaleStep, 4);
    std::vector<cv::KeyPoint> kps;
    cv::Mat desc;
    orb->detectAndCompute(gray, cv::noArray(), kps, desc);
    Append(out, kps, desc, 1.0f);
    return out;
}

}  // namespace tracking
