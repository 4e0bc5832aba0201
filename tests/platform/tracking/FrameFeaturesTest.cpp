// Frame features are spread over the picture: a busy half cannot take them all.
#include "TrackingFixture.h"

#include "platform/tracking/CvImage.h"
#include "platform/tracking/FeatureExtractor.h"

#include <gtest/gtest.h>
#include <opencv2/imgproc.hpp>

namespace tracking::testing {
namespace {

TEST(FrameFeaturesTest, PageBesideADenseBackgroundKeepsItsShare) {
    // Left half: a circuit-board-like field of strong corners; right half: a printed page.
    cv::Mat frame(480, 640, CV_8U);
    cv::Mat left = frame(cv::Rect(0, 0, 320, 480)), right = frame(cv::Rect(320, 0, 320, 480));
    cv::RNG(7).fill(left, cv::RNG::UNIFORM, 0, 256);
    cv::resize(ToGray(TestPage(1)), right, right.size());
    for (int levels : {2, 4}) {
        SCOPED_TRACE(levels);
        FeatureSet f = FeatureExtractor::Frame(frame, 0, levels, 500);
        ASSERT_GT(f.points.size(), 400u);
        auto onPage = std::count_if(f.points.begin(), f.points.end(), [](const cv::Point2f& p) { return p.x >= 320; });
        EXPECT_GT(onPage, static_cast<long>(f.points.size() / 5)) << "the page gets its share, not the leftovers";
    }
}

}  // namespace
}  // namespace tracking::testing
