#include "platform/tracking/FeatureExtractor.h"

#include <opencv2/features2d.hpp>
#include <opencv2/imgproc.hpp>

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

}  // namespace

cv::Mat FeatureExtractor::WorkingImage(const cv::Mat& gray, int size) {
    double scale = static_cast<double>(size) / std::max(gray.cols, gray.rows);
    cv::Mat out;
    cv::resize(gray, out, cv::Size(), scale, scale, scale < 1 ? cv::INTER_AREA : cv::INTER_LINEAR);
    return out;
}

FeatureSet FeatureExtractor::Reference(const cv::Mat& working) {
    FeatureSet out;
    auto orb = cv::ORB::create(kFeaturesPerLevel, kScaleStep, 1);
    for (int level = 0; level < kReferenceLevels; ++level) {
        float scale = std::pow(kScaleStep, static_cast<float>(level));
        cv::Mat img;
        cv::resize(working, img, cv::Size(), 1.0 / scale, 1.0 / scale, level == 0 ? cv::INTER_LINEAR : cv::INTER_AREA);
        std::vector<cv::KeyPoint> kps;
        cv::Mat desc;
        orb->detectAndCompute(img, cv::noArray(), kps, desc);
        Append(out, kps, desc, scale);
    }
    return out;
}

FeatureSet FeatureExtractor::Frame(const cv::Mat& gray, int firstLevel, int levelCount, int maxFeatures,
                                   const cv::Mat& mask) {
    FeatureSet out;
    float scale = std::pow(kScaleStep, static_cast<float>(firstLevel));
    cv::Mat img = gray, m = mask;
    if (firstLevel > 0) {
        cv::resize(gray, img, cv::Size(), 1.0 / scale, 1.0 / scale, cv::INTER_LINEAR);
        if (!mask.empty()) cv::resize(mask, m, img.size(), 0, 0, cv::INTER_NEAREST);
    }
    auto orb = cv::ORB::create(maxFeatures, kScaleStep, levelCount);
    std::vector<cv::KeyPoint> kps;
    cv::Mat desc;
    if (m.empty())
        orb->detectAndCompute(img, cv::noArray(), kps, desc);
    else
        orb->detectAndCompute(img, m, kps, desc);
    Append(out, kps, desc, scale);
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
