// The index's vote picks the page shown in one place of the frame, not a target whose
// look-alikes cover the whole table (a table of other printed pages).
#include "TrackingFixture.h"

#include "platform/tracking/CvImage.h"
#include "platform/tracking/DataSet.h"
#include "platform/tracking/FeatureExtractor.h"
#include "platform/tracking/Recognizer.h"

#include <gtest/gtest.h>
#include <opencv2/imgproc.hpp>

namespace tracking::testing {
namespace {

TEST(CandidateVoteTest, APageInOnePlaceOutvotesATargetPrintedAllOverTheTable) {
    auto ds = std::make_shared<DataSet>();
    ASSERT_TRUE(ds->Load(SharedDataSet(), StorageType::Absolute)) << ds->LastError();
    const DataSetContent& content = *ds->Content();
    // The table: copies of page 2 (160 pixels square) in a 4 x 3 grid; page 0, a little
    // larger, lies over the top-left copies.
    cv::Mat frame(480, 640, CV_8U), tile;
    cv::resize(ToGray(TestPage(2)), tile, cv::Size(160, 160));
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 4; ++x) tile.copyTo(frame(cv::Rect(160 * x, 160 * y, 160, 160)));
    cv::resize(ToGray(TestPage(0)), frame(cv::Rect(40, 20, 200, 282)), cv::Size(200, 282));
    for (int firstLevel : {0, 2}) {
        SCOPED_TRACE(firstLevel);
        FeatureSet f = FeatureExtractor::Frame(frame, firstLevel, 2, 700);
        auto candidates = Recognizer::Candidates({&content}, f, frame.size(), 3, [](const TargetKey&) { return false; });
        ASSERT_FALSE(candidates.empty());
        EXPECT_EQ(candidates.front().Model().name, content.targets[0].name)
            << "votes spread over the whole frame count less than votes gathered in one place";
    }
}

}  // namespace
}  // namespace tracking::testing
