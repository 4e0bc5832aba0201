#include "platform/tracking/FocusedLook.h"

#include "platform/tracking/FeatureExtractor.h"

#include <cmath>
#include <utility>

namespace tracking {
namespace {

constexpr double kOverlap = 0.1;   // of the frame's side: a small page on a border is whole in one part
constexpr long kWorkPerPixel = 6;  // descriptor comparisons' worth per pixel of the enlarged part (describing and voting)

}  // namespace

cv::Rect FocusedLook::Part(int part, cv::Size frameSize) {
    auto span = [](int index, int count, int length) {
        int size = static_cast<int>(std::lround(length * (1.0 / count + kOverlap)));
        int start = count > 1 ? index * (length - size) / (count - 1) : 0;  // the last part ends at the border
        return std::pair(start, size);
    };
    auto [x, width] = span(part % kColumns, kColumns, frameSize.width);
    auto [y, height] = span(part / kColumns, kRows, frameSize.height);
    return cv::Rect(x, y, width, height) & cv::Rect(cv::Point(), frameSize);
}

FeatureSet FocusedLook::Features(const cv::Mat& gray, cv::Rect part, const cv::Mat& mask) {
    FeatureSet out = FeatureExtractor::Frame(gray(part), kFirstLevel, kLevels, kFeatures, mask.empty() ? cv::Mat() : mask(part));
    for (auto& p : out.points) p += cv::Point2f(static_cast<float>(part.x), static_cast<float>(part.y));
    return out;
}

long FocusedLook::Work(cv::Rect part) {
    double enlargement = std::pow(FeatureExtractor::kScaleStep, -kFirstLevel);
    return static_cast<long>(kWorkPerPixel * part.area() * enlargement * enlargement);
}

}  // namespace tracking
