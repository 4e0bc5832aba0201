// The image tracker on synthetic camera sequences with known truth.
#include "TrackingFixture.h"

#include "platform/tracking/CameraDevice.h"
#include "platform/tracking/ImageTracker.h"
#include "platform/tracking/SyntheticSource.h"

#include <glm/glm.hpp>
#include <gtest/gtest.h>

#include <cmath>
#include <map>

namespace tracking::testing {
namespace {

// Frame n is taken at n * kFrame seconds. Scene events use the same product, so an event set for 6
// * kFrame carries exactly the time that Step(6) requests.
constexpr double kFrame = 1.0 / 30.0;

// A tracker filming a synthetic scene, stepped one frame at a time.
class TrackerRig {
public:
    // Wires source, camera, tracker and dataset together but leaves the tracker stopped. A test
    // sets up its scene through `scene` first and then calls tracker.Start() itself.
    explicit TrackerRig(TrackerSettings settings = {}) : tracker(settings) {
        auto source = std::make_unique<SyntheticSource>(TestIntrinsics());
        // The raw pointer is taken before the source is moved into the camera, because `source` is
        // empty afterwards.
        scene = source.get();
        for (int i = 0; i < 3; ++i) scene->AddPage(TestPageNames()[i], TestPage(i), kPageWidth);
        EXPECT_TRUE(camera.Init(std::move(source)));
        camera.Start();
        tracker.SetCamera(&camera);
        dataSet = tracker.CreateDataSet();
        // Loading comes before activating: a dataset that has not been loaded is refused by
        // ActivateDataSet.
        EXPECT_TRUE(dataSet->Load(SharedDataSet(), StorageType::Absolute)) << dataSet->LastError();
        EXPECT_TRUE(tracker.ActivateDataSet(dataSet));
    }

    // Processes the frame of frame number `n` and returns what the main thread gets.
    FrameResult Step(int n) {
        // Request, wait, then poll: without the wait, Poll could run before this frame was
        // processed and the frame numbers in the tests would no longer match the results.
        tracker.RequestFrame(n * kFrame);
        tracker.WaitUntilIdle();
        return tracker.Poll();
    }

    // Declared before the tracker and so destroyed after it, since the tracker is given a pointer
    // to this camera.
    CameraDevice camera;
    ImageTracker tracker;
    SyntheticSource* scene = nullptr;
    std::shared_ptr<DataSet> dataSet;
};

// Returns a pointer into `r.targets`, or null when the name is absent. The result must outlive the
// pointer, so callers that read the target keep the FrameResult in a variable.
const TargetResult* Find(const FrameResult& r, const std::string& name) {
    for (const auto& t : r.targets)
        if (t.name == name) return &t;
    return nullptr;
}

// The largest distance between matching corners, in pixels. Corners are compared index by index,
// so both sides must list them in the same order.
double CornerError(const TargetResult& got, const TruePose& truth) {
    double worst = 0;
    for (int i = 0; i < 4; ++i) worst = std::max<double>(worst, glm::length(got.corners[i] - truth.corners[i]));
    return worst;
}

// The angle of the single turn that takes one rotation to the other, from the trace of their
// difference: trace = 1 + 2 cos(angle). Equal rotations have trace 3, giving c = 1 and 0 degrees;
// a quarter turn has trace 1, giving c = 0 and 90 degrees.
double RotationErrorDegrees(const Pose& a, const Pose& b) {
    glm::mat3 d = glm::transpose(a.rotation) * b.rotation;
    // Rounding can push the value slightly past 1 for nearly equal rotations, and acos would then
    // return NaN.
    double c = std::clamp((d[0][0] + d[1][1] + d[2][2] - 1.0) / 2.0, -1.0, 1.0);
    return std::acos(c) * 180.0 / M_PI;
}

// The position limit grows with distance: a page half a metre away may be off by 1 cm.
void ExpectNearTruth(const TargetResult& got, const TruePose& truth) {
    EXPECT_LT(CornerError(got, truth), 3.0);
    double distance = glm::length(truth.pose.translation);
    EXPECT_LT(glm::length(got.pose.translation - truth.pose.translation), 0.02 * distance);
    EXPECT_LT(RotationErrorDegrees(got.pose, truth.pose), 2.5);
}

// The page is shown from frame 6 and hidden from frame 45; the 66 frames leave room for the
// prediction that follows to run out.
TEST(TrackerTest, PageAppearsIsFollowedAndLeaves) {
    TrackerRig rig;
    SyntheticSource& scene = *rig.scene;
    scene.Show("page1", 6 * kFrame, scene.PoseForWidth(kPageWidth, 0.4, {0.5f, 0.5f}, 15));
    scene.MoveTo("page1", 36 * kFrame, scene.PoseForWidth(kPageWidth, 0.5, {0.56f, 0.52f}, 28, 10));
    scene.Hide("page1", 45 * kFrame);
    rig.tracker.Start();

    std::vector<StatusChange> changes;
    std::map<int, TrackingStatus> statusAt;
    for (int n = 0; n < 66; ++n) {
        FrameResult r = rig.Step(n);
        changes.insert(changes.end(), r.changes.begin(), r.changes.end());
        EXPECT_EQ(Find(r, "PAGE0"), nullptr);
        const TargetResult* page = Find(r, "page1");
        statusAt[n] = page ? page->status : TrackingStatus::NO_POSE;
        auto truth = scene.Truth(n * kFrame);
        if (n < 6) {
            EXPECT_EQ(page, nullptr) << n;
        }
        // Frames 6 to 8 are left unchecked, which gives the tracker three frames to find the page.
        // From frame 9 until it is hidden, it must be reported in every frame.
        if (n >= 9 && n < 45) {
            ASSERT_NE(page, nullptr) << n;
            ASSERT_EQ(truth.size(), 1u);
            SCOPED_TRACE(n);
            EXPECT_TRUE(page->status == TrackingStatus::TRACKED || page->status == TrackingStatus::LIMITED);
            ExpectNearTruth(*page, truth[0]);
        }
    }
    // Fatal on a mismatch, because the loop below indexes four entries. The expected list has no
    // step through LIMITED, although the loop above accepts that status.
    ASSERT_EQ(changes.size(), 4u);
    const TrackingStatus expected[][2] = {{TrackingStatus::NO_POSE, TrackingStatus::DETECTED},
                                          {TrackingStatus::DETECTED, TrackingStatus::TRACKED},
                                          {TrackingStatus::TRACKED, TrackingStatus::EXTENDED_TRACKED},
                                          {TrackingStatus::EXTENDED_TRACKED, TrackingStatus::NO_POSE}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(changes[i].name, "page1");
        EXPECT_EQ(changes[i].dataSet, rig.dataSet.get());
        EXPECT_EQ(changes[i].previous, expected[i][0]) << i;
        EXPECT_EQ(changes[i].current, expected[i][1]) << i;
    }
    EXPECT_EQ(statusAt[45], TrackingStatus::EXTENDED_TRACKED) << "lost on the first frame without the page";
    // Frame 59 is 14/30 s after the page went, frame 61 is 16/30 s after. Frame 60 falls exactly
    // on the half second and is left unchecked, since rounding could decide it either way.
    EXPECT_EQ(statusAt[45 + 14], TrackingStatus::EXTENDED_TRACKED) << "predicted for half a second";
    EXPECT_EQ(statusAt[45 + 16], TrackingStatus::NO_POSE);
}

TEST(TrackerTest, StoppedTrackerRecognisesNothing) {
    TrackerRig rig;
    rig.scene->Show("PAGE2", 0);
    for (int n = 0; n < 5; ++n) {
        FrameResult r = rig.Step(n);
        EXPECT_TRUE(r.targets.empty());
        EXPECT_TRUE(r.changes.empty());
    }
    EXPECT_TRUE(rig.tracker.LatestFrame()) << "the camera runs while the tracker is stopped";
    rig.tracker.Start();
    bool found = false;
    // Ends at the first frame that shows the page, with five tries. The temporary result lives
    // until the end of the expression, long enough for the null comparison.
    for (int n = 5; n < 10 && !found; ++n) found = Find(rig.Step(n), "PAGE2") != nullptr;
    ASSERT_TRUE(found);
    rig.tracker.Stop();
    rig.tracker.WaitUntilIdle();
    // Polled without a new frame: stopping alone must report the loss. It is reported once, so the
    // steps that follow have no changes.
    FrameResult stopped = rig.tracker.Poll();
    EXPECT_TRUE(stopped.targets.empty());
    ASSERT_EQ(stopped.changes.size(), 1u);
    EXPECT_EQ(stopped.changes[0].current, TrackingStatus::NO_POSE);
    for (int n = 10; n < 14; ++n) {
        FrameResult r = rig.Step(n);
        EXPECT_TRUE(r.targets.empty());
        EXPECT_TRUE(r.changes.empty());
    }
}

TEST(TrackerTest, TwoPagesAreFollowedTogether) {
    // Two pages are in view both times, so the expected count is min(4, 2) = 2 and then min(1, 2)
    // = 1.
    for (int maxTargets : {4, 1}) {
        SCOPED_TRACE(maxTargets);
        TrackerSettings settings;
        settings.maxTargets = maxTargets;
        TrackerRig rig(settings);
        rig.scene->Show("PAGE0", 0, rig.scene->PoseForWidth(kPageWidth, 0.32, {0.28f, 0.5f}, 0, -4));
        rig.scene->Show("PAGE2", 0, rig.scene->PoseForWidth(kPageWidth, 0.32, {0.72f, 0.5f}, 10, 3));
        rig.tracker.Start();
        FrameResult r;
        // Only the result of frame 11 is kept, which is why the truth below is read at 11 *
        // kFrame.
        for (int n = 0; n < 12; ++n) r = rig.Step(n);
        ASSERT_EQ(static_cast<int>(r.targets.size()), std::min(maxTargets, 2));
        // With a limit of one, either page may be the one followed, so a page that is missing from
        // the result is skipped.
        for (const auto& truth : rig.scene->Truth(11 * kFrame))
            if (const TargetResult* t = Find(r, truth.name)) ExpectNearTruth(*t, truth);
    }
}

TEST(TrackerTest, DeactivatedDataSetLosesItsTargets) {
    TrackerRig rig;
    rig.scene->Show("PAGE0", 0, rig.scene->PoseForWidth(kPageWidth, 0.45));
    rig.tracker.Start();
    for (int n = 0; n < 4; ++n) rig.Step(n);
    ASSERT_EQ(rig.Step(4).targets.size(), 1u);
    EXPECT_FALSE(rig.tracker.DestroyDataSet(rig.dataSet)) << "an active dataset cannot be destroyed";
    ASSERT_TRUE(rig.tracker.DeactivateDataSet(rig.dataSet));
    EXPECT_TRUE(rig.tracker.ActiveDataSets().empty());
    // The loss reaches the main thread with the next processed frame, as a single change to
    // NO_POSE.
    FrameResult r = rig.Step(5);
    EXPECT_TRUE(r.targets.empty());
    ASSERT_EQ(r.changes.size(), 1u);
    EXPECT_EQ(r.changes[0].current, TrackingStatus::NO_POSE);
    EXPECT_TRUE(rig.tracker.DestroyDataSet(rig.dataSet));
    // The rig's shared pointer keeps the object alive after DestroyDataSet, so it can still be
    // passed in and must be refused.
    EXPECT_FALSE(rig.tracker.ActivateDataSet(rig.dataSet)) << "destroyed";
    EXPECT_FALSE(rig.tracker.ActivateDataSet(rig.tracker.CreateDataSet())) << "not loaded";
}

TEST(TrackerTest, MostlyHiddenPageIsLimited) {
    TrackerRig rig;
    rig.scene->Show("page1", 0);
    rig.scene->SetEffects([](double t) {
        SyntheticEffects fx;
        fx.occludedPage = "page1";
        // The share grows with time in seconds: about 0.17 at frame 5, and 0.8 from frame 24 on,
        // so the last six frames rest at the limit.
        fx.occludedShare = std::min(0.8, t);  // a hand slides over the page
        return fx;
    });
    rig.tracker.Start();
    std::vector<TrackingStatus> seen;
    for (int n = 0; n < 30; ++n) {
        const FrameResult frame = rig.Step(n);
        const TargetResult* t = Find(frame, "page1");
        if (t) seen.push_back(t->status);
        EXPECT_TRUE(t || seen.empty()) << n << ": once found, a sliver of the page still gives a pose";
    }
    // Once found, the page may not go missing, so 28 entries mean it was found by frame 2. Entry 5
    // is then frame 5, 6 or 7, with less than a quarter of the page covered.
    ASSERT_GE(seen.size(), 28u) << "found in the first frames";
    EXPECT_EQ(seen[5], TrackingStatus::TRACKED);
    EXPECT_EQ(seen.back(), TrackingStatus::LIMITED) << "resting on a fifth of the page";
}

TEST(TrackerTest, PicturesOfAnotherSizeAreSearchedAnew) {
    TrackerRig rig;
    rig.scene->Show("PAGE0", 0, rig.scene->PoseForWidth(kPageWidth, 0.4));
    rig.tracker.Start();
    for (int n = 0; n < 4; ++n) rig.Step(n);
    // A second source at half the resolution, read by hand and passed to SubmitFrame, so these
    // pictures do not come through the rig's camera. Their times carry on from frame 4.
    SyntheticSource small(CameraIntrinsics::FromFieldOfView(320, 240, 60));
    small.AddPage("PAGE0", TestPage(0), kPageWidth);
    small.Show("PAGE0", 0, small.PoseForWidth(kPageWidth, 0.6));
    bool found = false;
    for (int n = 4; n < 10; ++n) {
        Frame frame;
        small.Read(n * kFrame, frame);
        rig.tracker.SubmitFrame(frame);
        rig.tracker.WaitUntilIdle();
        FrameResult r = rig.tracker.Poll();
        // Being listed is not enough: the target must also have points. Each later report
        // overwrites the flag, so the last one decides.
        if (const TargetResult* t = Find(r, "PAGE0")) found = t->points > 0;
    }
    EXPECT_TRUE(found);
}

}  // namespace
}  // namespace tracking::testing
