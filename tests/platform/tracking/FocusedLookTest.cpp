// A closer look at a part of the frame: a small page on a busy table, starved of the
// frame's features and seen below the reference's scales, is confirmed by the part's own.
#include "TrackingFixture.h"

#include "platform/tracking/CvImage.h"
#include "platform/tracking/DataSet.h"
#include "platform/tracking/FeatureExtractor.h"
#include "platform/tracking/FocusedLook.h"
#include "platform/tracking/Recognizer.h"
#include "platform/tracking/TargetFollower.h"

#include <gtest/gtest.h>
#include <opencv2/imgproc.hpp>

namespace tracking::testing {
namespace {

// A page `width` pixels wide with its top-left corner at `at`, on a table of fine random
// texture that holds far more corners than the page.
cv::Mat SmallPageOnBusyTable(int width, cv::Point2f at, std::vector<cv::Point2f>& corners) {
    cv::Mat table(480, 640, CV_8U);
    cv::RNG(11).fill(table, cv::RNG::UNIFORM, 0, 256);
    cv::GaussianBlur(table, table, cv::Size(), 1.2);
    cv::Mat page = ToGray(TestPage(1));
    float scale = static_cast<float>(width) / page.cols;
    cv::Point2f src[4] = {{0, 0}, {283, 0}, {283, 400}, {0, 400}};
    cv::Point2f dst[4] = {at, at + cv::Point2f(283 * scale, 6), at + cv::Point2f(283 * scale - 4, 400 * scale),
                          at + cv::Point2f(-3, 400 * scale - 2)};
    corners.assign(dst, dst + 4);
    cv::warpPerspective(page, table, cv::getPerspectiveTransform(src, dst), table.size(), cv::INTER_AREA,
                        cv::BORDER_TRANSPARENT);
    return table;
}

TEST(FocusedLookTest, PartOfTheFrameConfirmsASmallPageTheWholeFrameDoesNot) {
    auto ds = std::make_shared<DataSet>();
    ASSERT_TRUE(ds->Load(SharedDataSet(), StorageType::Absolute)) << ds->LastError();
    TargetKey page{ds->Content().get(), 1};
    ASSERT_EQ(page.Model().name, "page1");
    std::string error;
    cv::Mat reference = page.content->ReferenceImage(page.index, error);
    ASSERT_FALSE(reference.empty()) << error;
    const struct {
        cv::Point2f at;
        int part;
    } cases[] = {{{200, 220}, 4}, {{40, 40}, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.at.x);
        std::vector<cv::Point2f> truth;
        cv::Mat frame = SmallPageOnBusyTable(90, c.at, truth);
        // The whole frame at its finest scales, with the search's budget for them.
        EXPECT_FALSE(Recognizer::Verify(page, FeatureExtractor::Frame(frame, 0, 2, 700), frame.size()));
        cv::Rect part = FocusedLook::Part(c.part, frame.size());
        auto found = Recognizer::Verify(page, FocusedLook::Features(frame, part, {}), frame.size());
        ASSERT_TRUE(found);
        // Refined against the page picture, as a detection is before it is followed.
        TargetFollower refined(page.Model(), reference, found->homography, frame);
        EXPECT_GT(refined.Agreement(), 0.7);
        auto corners = Recognizer::Corners(page.Model(), refined.Homography());
        for (int i = 0; i < 4; ++i) EXPECT_LT(cv::norm(corners[i] - truth[i]), 3.0) << i;
    }
}

TEST(FocusedLookTest, PartsCoverTheFrameAndOverlap) {
    cv::Size frame(640, 480);
    cv::Mat covered(frame, CV_8U, cv::Scalar(0));
    for (int p = 0; p < FocusedLook::kParts; ++p) covered(FocusedLook::Part(p, frame)) += 1;
    EXPECT_EQ(cv::countNonZero(covered), frame.area());
    // Neighbouring parts share a strip about a tenth of the frame's side: a small page on
    // the border between them is whole in one.
    for (int p = 0; p < FocusedLook::kParts; ++p) {
        cv::Rect part = FocusedLook::Part(p, frame);
        if (p % FocusedLook::kColumns + 1 < FocusedLook::kColumns) {
            EXPECT_GE((part & FocusedLook::Part(p + 1, frame)).width, 60) << p;
        }
        if (p + FocusedLook::kColumns < FocusedLook::kParts) {
            EXPECT_GE((part & FocusedLook::Part(p + FocusedLook::kColumns, frame)).height, 45) << p;
        }
    }
}

}  // namespace
}  // namespace tracking::testing
