// Poses are checked against the page picture: a follow that no longer shows its page is
// reported lost, and a still picture is recognised in one call when asked to search fully.
#include "TrackingFixture.h"

#include "platform/tracking/CvImage.h"
#include "platform/tracking/DataSet.h"
#include "platform/tracking/FeatureExtractor.h"
#include "platform/tracking/FrameProcessor.h"
#include "platform/tracking/PageGenerator.h"
#include "platform/tracking/SyntheticSource.h"
#include "platform/tracking/TargetFollower.h"

#include <gtest/gtest.h>
#include <opencv2/imgproc.hpp>

namespace tracking::testing {
namespace {

constexpr double kFrame = 1.0 / 30.0;

std::shared_ptr<DataSet> LoadShared() {
    auto ds = std::make_shared<DataSet>();
    EXPECT_TRUE(ds->Load(SharedDataSet(), StorageType::Absolute)) << ds->LastError();
    return ds;
}

const TargetResult* Find(const FrameResult& r, const std::string& name) {
    for (const auto& t : r.targets)
        if (t.name == name) return &t;
    return nullptr;
}

// A fixed page outline on a desk whose picture fades from page 0 to page 2 over `fade`
// frames from frame `from`: the outline and the flow stay put, the picture does not.
Frame FadingPage(int n, int from, int fade) {
    static const cv::Mat desk = AsMat(PageGenerator::Background(5, 640, 480)).clone();
    static const cv::Mat first = ToGray(TestPage(0)).clone(), second = ToGray(TestPage(2)).clone();
    double mix = std::clamp(static_cast<double>(n - from) / fade, 0.0, 1.0);
    cv::Mat page;
    cv::addWeighted(first, 1 - mix, second, mix, 0, page);
    cv::Mat frame;
    cv::cvtColor(desk, frame, cv::COLOR_RGB2GRAY);
    cv::Point2f src[4] = {{0, 0}, {283, 0}, {283, 400}, {0, 400}}, dst[4] = {{190, 70}, {450, 80}, {460, 420}, {180, 410}};
    cv::warpPerspective(page, frame, cv::getPerspectiveTransform(src, dst), frame.size(), cv::INTER_LINEAR,
                        cv::BORDER_TRANSPARENT);
    return {FromMat(frame), n * kFrame};
}

TEST(VerificationTest, FollowThatNoLongerShowsItsPageIsLostNotTracked) {
    FrameProcessor fp;
    fp.SetIntrinsics(TestIntrinsics());
    fp.SetDataSets({LoadShared()});
    constexpr int kFadeFrom = 10, kFade = 20, kCheckEvery = 10;  // a followed page is checked every 10 frames
    bool followed = false, lost = false, secondFound = false;
    for (int n = 0; n < 60; ++n) {
        FrameResult r = fp.Process(FadingPage(n, kFadeFrom, kFade));
        const TargetResult* old = Find(r, "PAGE0");
        if (n < kFadeFrom) followed = followed || (old && old->status == TrackingStatus::TRACKED);
        if (n >= kFadeFrom + kFade + kCheckEvery) {
            SCOPED_TRACE(n);
            // Once only the other page is shown, the first is never claimed as found or followed.
            if (old) {
                EXPECT_EQ(old->status, TrackingStatus::EXTENDED_TRACKED);
            }
        }
        for (const auto& c : r.changes)
            if (c.name == "PAGE0" && c.current == TrackingStatus::EXTENDED_TRACKED) lost = true;
        secondFound = secondFound || Find(r, "PAGE2") != nullptr;
    }
    EXPECT_TRUE(followed);
    EXPECT_TRUE(lost);
    EXPECT_TRUE(secondFound) << "the page now shown is found in its place";
}

TEST(VerificationTest, FullSearchRecognisesAStillPictureInOneCall) {
    // Pages of both scale bands, each in a single call to a fresh processor; the largest is
    // taller than the frame and seen at the coarse levels of each band.
    for (double share : {0.2, 0.45, 0.6, 0.7}) {
        SCOPED_TRACE(share);
        SyntheticSource scene(TestIntrinsics());
        scene.AddPage("PAGE2", TestPage(2), kPageWidth);
        scene.Show("PAGE2", 0, scene.PoseForWidth(kPageWidth, share, {0.5f, 0.5f}, 10));
        Frame still;
        scene.Read(0, still);
        TrackerSettings settings;
        settings.fullSearch = true;
        FrameProcessor fp(settings);
        fp.SetIntrinsics(TestIntrinsics());
        fp.SetDataSets({LoadShared()});
        FrameResult r = fp.Process(still);
        const TargetResult* page = Find(r, "PAGE2");
        ASSERT_NE(page, nullptr);
        // The raw homography maps the page's edges onto the reported corners.
        const auto& h = page->pageToFrame;
        const double edges[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
        auto truth = scene.Truth(0);
        for (int i = 0; i < 4; ++i) {
            double u = edges[i][0], v = edges[i][1], w = h[6] * u + h[7] * v + h[8];
            glm::vec2 p(static_cast<float>((h[0] * u + h[1] * v + h[2]) / w), static_cast<float>((h[3] * u + h[4] * v + h[5]) / w));
            EXPECT_LT(glm::length(p - truth[0].corners[i]), 3.0f) << i;
        }
    }
}

TEST(VerificationTest, AWildlyStretchedMatchDoesNotAgreeWithItsPicture) {
    // A false match of page 1 over page 0, its far corner thousands of pixels outside the
    // frame: what is drawn of page 1 in view is a smear, which softened enough agrees with
    // any bright page on a dark desk.
    SyntheticSource scene(TestIntrinsics());
    scene.AddPage("PAGE0", TestPage(0), kPageWidth);
    scene.Show("PAGE0", 0, scene.PoseForWidth(kPageWidth, 0.38, {0.66f, 0.7f}, 20, 10));
    Frame frame;
    scene.Read(0, frame);
    cv::Mat reference = FeatureExtractor::WorkingImage(ToGray(TestPage(1)), FeatureExtractor::kPictureSize);
    TargetModel model;
    model.imageWidth = reference.cols;
    model.imageHeight = reference.rows;
    float w = reference.cols - 0.5f, h = reference.rows - 0.5f;
    std::vector<cv::Point2f> page{{-0.5f, -0.5f}, {w, -0.5f}, {w, h}, {-0.5f, h}};
    std::vector<cv::Point2f> inFrame{{376, 79}, {505, 198}, {439, 583}, {-8117, 12033}};
    TargetFollower follower(model, reference, cv::Matx33d(cv::getPerspectiveTransform(page, inFrame)), ToGray(frame.image));
    EXPECT_LT(follower.Agreement(), 0.7);
}

TEST(VerificationTest, ASparsePageUnderUnevenLightAgreesWithItsOwnPictureOnly) {
    // A figure page (thin circles and lines on white) lit from one side: the light falls off
    // by far more across the page than its print varies, which must not hide the print.
    cv::Mat picture(310, 240, CV_8U, cv::Scalar(235));
    cv::Point nodes[] = {{120, 40}, {60, 110}, {180, 110}, {30, 190}, {90, 190}, {150, 190}, {210, 190}, {120, 270}};
    for (int i = 1; i < 8; ++i) cv::line(picture, nodes[(i - 1) / 2], nodes[i], cv::Scalar(40), 1, cv::LINE_AA);
    for (const auto& n : nodes) cv::circle(picture, n, 10, cv::Scalar(40), 1, cv::LINE_AA);
    TargetModel model;
    model.imageWidth = picture.cols;
    model.imageHeight = picture.rows;
    const cv::Matx33d truth(1.2, 0, 150, 0, 1.2, 60, 0, 0, 1);
    cv::Mat frame(480, 640, CV_8U, cv::Scalar(90));
    cv::warpPerspective(picture, frame, cv::Mat(truth), frame.size(), cv::INTER_LINEAR, cv::BORDER_TRANSPARENT);
    cv::Mat lit;
    frame.convertTo(lit, CV_32F);
    for (int x = 0; x < lit.cols; ++x) lit.col(x) *= 0.5 + 0.9 * x / lit.cols;
    cv::Mat noise(lit.size(), CV_32F);
    cv::randn(noise, 0, 3);
    lit += noise;
    lit.convertTo(frame, CV_8U);
    cv::Mat otherPage;  // another figure: the same tree upside down
    cv::flip(picture, otherPage, 0);
    struct Case {
        const char* page;
        cv::Mat reference;
        bool agrees;
    };
    const Case cases[] = {{"the page shown", picture, true}, {"another figure page", otherPage, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.page);
        TargetFollower follower(model, c.reference, truth, frame);
        EXPECT_EQ(follower.Agreement() >= 0.7, c.agrees) << follower.Agreement();
    }
}

// A page of small print (working size), its lines and paragraphs laid out by `seed`.
cv::Mat TextPage(unsigned seed) {
    cv::Mat page(400, 283, CV_8U, cv::Scalar(235));
    cv::RNG rng(seed);
    static const char* kWords[] = {"the", "file", "value", "returns", "a", "string", "of", "integer", "mode", "open"};
    for (int y = 30; y < 380; y += rng.uniform(0, 5) == 0 ? 22 : 11) {
        std::string line;
        int length = rng.uniform(4, 9);
        for (int w = 0; w < length; ++w) line += std::string(kWords[rng.uniform(0, 10)]) + " ";
        cv::putText(page, line, {20 + rng.uniform(0, 3) * 12, y}, cv::FONT_HERSHEY_SIMPLEX, 0.3, cv::Scalar(120), 1,
                    cv::LINE_AA);
    }
    return page;
}

TEST(VerificationTest, AnUnevenlyLitBlurredTextPageAgreesWithItsPictureAndNoOther) {
    // Small print out of focus keeps little contrast, and light falling off across the frame
    // changes the page by as much: the check must still tell its own page from another.
    cv::Mat frame(480, 640, CV_8U, cv::Scalar(90));
    cv::Point2f src[4] = {{0, 0}, {283, 0}, {283, 400}, {0, 400}}, dst[4] = {{190, 70}, {450, 80}, {460, 420}, {180, 410}};
    cv::Matx33d pageToFrame(cv::getPerspectiveTransform(src, dst));
    cv::warpPerspective(TextPage(1), frame, cv::Mat(pageToFrame), frame.size(), cv::INTER_LINEAR, cv::BORDER_TRANSPARENT);
    cv::GaussianBlur(frame, frame, cv::Size(), 2.5);
    cv::Mat light(frame.size(), CV_32F);
    for (int x = 0; x < frame.cols; ++x) light.col(x).setTo(0.6 + 0.8 * x / frame.cols);
    frame.convertTo(frame, CV_32F);
    frame = frame.mul(light);
    frame.convertTo(frame, CV_8U);
    TargetModel model;
    model.imageWidth = 283;
    model.imageHeight = 400;
    for (unsigned seed : {1u, 2u}) {
        cv::Mat picture = FeatureExtractor::WorkingImage(TextPage(seed), FeatureExtractor::kPictureSize);
        TargetFollower follower(model, picture, pageToFrame, frame);
        if (seed == 1)
            EXPECT_GE(follower.Agreement(), 0.7) << "its own page";
        else
            EXPECT_LT(follower.Agreement(), 0.7) << "another page";
    }
}

}  // namespace
}  // namespace tracking::testing
