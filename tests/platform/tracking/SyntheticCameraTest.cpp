// The synthetic camera holding the active datasets' own pages in front of the camera,
// and its panel: keys 1-9 and 0, the hint while AR runs.
#include "TrackingFixture.h"

#include "platform/engine/TypeRegistry.h"
#include "platform/tracking/scene/ARBehaviour.h"
#include "platform/tracking/scene/SyntheticCamera.h"
#include "platform/tracking/scene/SyntheticCameraPanel.h"
#include "platform/tracking/scene/TrackableBehaviour.h"
#include "platform/tracking/scene/TrackingComponents.h"
#include "platform/tracking/scene/TrackingSystem.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

namespace tracking::testing {
namespace {

// Runs an AR session whose pictures come from a synthetic camera, and checks that camera both
// through direct calls and through key presses on its panel. The panel owns the way to the camera,
// and the tracking system gets its frames from the source that camera makes. A page shown there is
// filmed, recognized and tracked by the real tracking code, so the tests wait for a trackable's
// status to change instead of expecting it at once. The fixture starts AR and activates the shared
// dataset before each test, because pages can be shown only from active datasets.
class SyntheticCameraTest : public ::testing::Test {
protected:
    // The order matters: the factory reaches the camera through `panel`, so the panel is made
    // first, and the AR component comes after the factory because adding it starts the camera. A
    // failed ASSERT here makes gtest skip the test body.
    void SetUp() override {
        RegisterTrackingComponents(engine::TypeRegistry::Global());
        system = &test.world().System<TrackingSystem>();
        panel = engine::CreateObject("SyntheticCamera").AddComponent<SyntheticCameraPanel>();
        system->SetFrameSourceFactory([this] { return camera().MakeSource(); });
        system->SetLockstep(true);
        ar = engine::CreateObject("ARCamera").AddComponent<ARBehaviour>();
        test.RunFrames(1);
        auto ds = system->CreateDataSet();
        ASSERT_TRUE(ds->Load(SharedDataSet(), StorageType::Absolute));
        ASSERT_TRUE(system->ActivateDataSet(ds));
    }

    // An unknown name also gives NO_POSE, so waiting for that status cannot tell a lost page from
    // one that has no trackable. Names are compared with their case.
    TrackingStatus StatusOf(const std::string& name) {
        for (TrackableBehaviour* t : system->States().GetTrackableBehaviours())
            if (t->TrackableName() == name) return t->CurrentStatus();
        return TrackingStatus::NO_POSE;
    }

    bool RunUntilStatus(const std::string& name, TrackingStatus status) {
        return test.RunUntil([&] { return StatusOf(name) == status; }, 2.0);
    }

    // Presses a key for one frame.
    void Press(engine::KeyCode key) {
        test.input().PressKey(key);
        test.RunFrames(1);
        // The frame with the key up ends this press before the next one begins.
        test.input().ReleaseKey(key);
        test.RunFrames(1);
    }

    SyntheticCamera& camera() { return *panel->camera; }

    // False both when the hint object cannot be found and when it or one of its parents is
    // inactive.
    bool HintShown() {
        engine::SceneObject* hint = engine::FindObject("SyntheticCameraHint");
        return hint && hint->activeInHierarchy();
    }

    TestWorld test;
    TrackingSystem* system = nullptr;
    SyntheticCameraPanel* panel = nullptr;
    ARBehaviour* ar = nullptr;
};

TEST_F(SyntheticCameraTest, ShownPagesAreTrackedOneAtATimeAndHidingLosesThem) {
    std::vector<std::string> names;
    for (const ImageTargetInfo& page : SyntheticCamera::Pages()) names.push_back(page.name);
    EXPECT_EQ(names, TestPageNames()) << "in dataset order";

    std::string error;
    ASSERT_TRUE(camera().ShowPage("PAGE1", SyntheticCamera::kDefaultCoverage, 0, error)) << error;
    EXPECT_EQ(camera().ShownPage(), "page1") << "found ignoring case, named as the dataset writes it";
    EXPECT_TRUE(RunUntilStatus("page1", TrackingStatus::TRACKED));

    // The second page is shown without hiding the first, so ShowPage itself has to replace it; the
    // single entry in the truth below confirms that.
    ASSERT_TRUE(camera().ShowPage("PAGE2", 0.15, 30, error)) << error;
    EXPECT_TRUE(RunUntilStatus("PAGE2", TrackingStatus::TRACKED));
    EXPECT_TRUE(RunUntilStatus("page1", TrackingStatus::NO_POSE)) << "the page shown before went away";
    const auto truth = camera().Source()->Truth(engine::Time::realtimeSinceStartup());
    ASSERT_EQ(truth.size(), 1u);
    const glm::vec2 tl = truth[0].corners[0], tr = truth[0].corners[1], br = truth[0].corners[2];
    // Corners run top left, top right, bottom right, bottom left. The top edge must be over 5%
    // longer than the bottom one: for a bottom edge of 200 pixels, more than 210.
    EXPECT_GT(tr.x - tl.x, (br.x - truth[0].corners[3].x) * 1.05f) << "tilted back: the top edge is the longer";

    camera().HidePage();
    EXPECT_EQ(camera().ShownPage(), "");
    EXPECT_TRUE(RunUntilStatus("PAGE2", TrackingStatus::NO_POSE));
    // Hiding again when no page is shown must do no harm.
    camera().HidePage();
}

TEST_F(SyntheticCameraTest, RefusesUnknownPagesAndValuesOutOfRange) {
    struct Case {
        std::string name;
        double coverage, tilt;
        std::string error;
    };
    // Each row spoils one argument and keeps the others acceptable, so the refusal can be put down
    // to that argument. The expected text is searched for within the message, since most rows give
    // just the word that names the bad value.
    for (const Case& c : std::vector<Case>{{"Page9", 0.25, 0, "no active dataset has a page \"Page9\""},
                                           {"page1", 0, 0, "coverage"},
                                           {"page1", 1.5, 0, "coverage"},
                                           {"page1", 0.25, 80, "tilt"}}) {
        std::string error;
        EXPECT_FALSE(camera().ShowPage(c.name, c.coverage, c.tilt, error));
        EXPECT_NE(error.find(c.error), std::string::npos) << error;
        EXPECT_EQ(camera().ShownPage(), "");
    }
}

TEST_F(SyntheticCameraTest, KeysHoldPagesInDatasetOrderAndTheHintShowsWhileArRuns) {
    EXPECT_EQ(SyntheticCameraPanel::Instance, panel);
    EXPECT_TRUE(HintShown());
    // Keys count from 1 while the list of names counts from 0, so key 2 picks the name at index 1.
    // A key past the end leaves the shown page as it is and logs a warning.
    Press(engine::KeyCode::Alpha2);
    EXPECT_EQ(camera().ShownPage(), "page1") << "key 2: the second page of the dataset";
    EXPECT_TRUE(RunUntilStatus("page1", TrackingStatus::TRACKED));
    Press(engine::KeyCode::Alpha9);
    EXPECT_EQ(camera().ShownPage(), "page1") << "the dataset has no ninth page";
    EXPECT_TRUE(test.log().Contains(engine::LogLevel::Warning, "the dataset has no page 9"));
    Press(engine::KeyCode::Alpha0);
    EXPECT_EQ(camera().ShownPage(), "");

    // Key 0 has already hidden the page, so an empty name after key 1 below shows that the key was
    // ignored.
    ar->SetEnabled(false);
    test.RunFrames(1);
    EXPECT_FALSE(HintShown()) << "no hint while AR is off";
    Press(engine::KeyCode::Alpha1);
    EXPECT_EQ(camera().ShownPage(), "") << "keys do nothing while AR is off";
}

}  // namespace
}  // namespace tracking::testing
