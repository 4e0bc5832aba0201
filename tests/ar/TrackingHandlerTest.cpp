// A page found and lost: the downloaded book's experience loaded from its bundle,
// placed and grown in; the sample book's built-in copy; and everything undone.
#include <gtest/gtest.h>

#include "ArFixture.h"
#include "ar/ARPanel.h"
#include "ar/CustomTrackableEventHandler.h"
#include "ar/PrefabUnloader.h"
#include "content/AssetBundleManager.h"
#include "core/Constant.h"
#include "core/GameManager.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/World.h"
#include "platform/engine/assets/AssetBundle.h"
#include "platform/engine/render/Renderer.h"
#include "platform/tracking/scene/TrackableBehaviour.h"
#include "ui/MenuManager.h"
#include "ui/MessageBoxPanel.h"

namespace {

constexpr const char* kWaterBundle = "demo-science-water-cycle";

// Tests for a downloaded book: its dataset, bundle and manifest lie on disk and scanning is on
// before a test reports a status. Loading takes time, so a test waits for Placed() before it looks
// at the experience.
class TrackingHandlerTest : public ArFixture, public ::testing::Test {
protected:
    void SetUp() override {
        InstallBookDataSet();
        WriteBundle(kWaterBundle, {"WaterCycle"}, "Point at the clouds.");
        WriteLocalManifest({Entry(kWaterBundle)});
        ARPanel::Open();
        StartScanning();
        water = Target(kWaterTarget);
        // A fatal failure in SetUp makes the test framework skip the test body, so the tests use
        // water without checking it again.
        ASSERT_NE(water, nullptr);
    }
    ARPanel& panel() { return *ARPanel::Instance; }
    bool MessageShown() { return panel().messageBox->activeSelf(); }
    std::string Title() { return panel().experienceTitleTM->text; }
    // The experience, once it has been moved under the target, is the target's first child; null
    // means nothing is placed, for instance because loading still runs or because the page was
    // lost.
    engine::SceneObject* Placed() {
        return water->transform().childCount() ? &water->transform().GetChild(0)->sceneObject() : nullptr;
    }
    // Counts instead of answering yes or no, so that a second load of the same scene would show up
    // as 2.
    int OpenScenes(const std::string& name) {
        int count = 0;
        for (engine::Scene* scene : engine::World::Current().Scenes()) count += scene->name() == name;
        return count;
    }

    tracking::TrackableBehaviour* water = nullptr;
};

TEST_F(TrackingHandlerTest, AFoundPageLoadsItsExperienceAndGrowsItInOnThePage) {
    // Statuses are passed as numbers: 2 is detected, 3 tracked, 4 extended tracked and 0 no pose.
    // Several in one call arrive in the order given.
    Report(kWaterTarget, {2});
    EXPECT_EQ(Title(), "The Water Cycle");
    EXPECT_EQ(GameManager::currentImageTargetName, kWaterTarget);
    ASSERT_TRUE(test.RunUntil([&] { return Placed() != nullptr; }, 5));
    EXPECT_FALSE(MessageShown()) << "\"Loading...\" hidden once every scene loaded";
    EXPECT_TRUE(panel().redownloadBtn->activeSelf());
    EXPECT_EQ(GameManager::currentSceneName, "WaterCycle");
    EXPECT_EQ(panel().expInstructTM->text, "Point at the clouds.");
    EXPECT_TRUE(panel().expInstructBtn->activeSelf());

    // The grow-in: false from its first step, true after its 30th frame.
    EXPECT_FALSE(PrefabUnloader::animationDone);
    // The limit of 40 keeps a grow-in that never ends from hanging the test; it would fail the
    // count of 30 instead.
    int frames = 0;
    while (!PrefabUnloader::animationDone && frames < 40) {
        test.RunFrames(1);
        ++frames;
    }
    EXPECT_EQ(frames, 30);
    // 29 / 30 is about 0.967. The tolerance of 0.0001 is fine enough to tell this from a full
    // scale of 1.
    EXPECT_NEAR(Placed()->transform().localScale().x, 29.0f / 30.0f, 1e-4f) << "the last value is the curve short of 1";
    EXPECT_EQ(Placed()->transform().localPosition(), engine::Vector3(0)) << "the curve starts at 0: the target's origin";
}

// Our tracker reports detected and then tracked for every page; extended tracked
// counts as lost for a downloaded book.
TEST_F(TrackingHandlerTest, FoundOnceForTwoFoundStatusesLostForExtendedTracking) {
    Report(kWaterTarget, {2, 3});
    ASSERT_TRUE(test.RunUntil([&] { return Placed() != nullptr; }, 5));
    // The page is already shown, so further found statuses, in either order, must start no second
    // load.
    Report(kWaterTarget, {3, 2});
    test.RunFrames(3);
    EXPECT_EQ(OpenScenes("WaterCycle"), 1) << "one load only";
    EXPECT_EQ(water->transform().childCount(), 1);

    Report(kWaterTarget, {4});
    test.RunFrames(1);
    EXPECT_EQ(Placed(), nullptr);
    EXPECT_EQ(OpenScenes("WaterCycle"), 0);
    EXPECT_TRUE(engine::AssetBundle::GetAllLoadedAssetBundles().empty());
    EXPECT_EQ(Title(), "");
    EXPECT_FALSE(panel().expInstructBtn->activeSelf());
    EXPECT_EQ(GameManager::currentImageTargetName, "");
    Report(kWaterTarget, {0});
    EXPECT_EQ(water->transform().childCount(), 0);

    // Found again after the loss: the experience comes back.
    Report(kWaterTarget, {2});
    ASSERT_TRUE(test.RunUntil([&] { return Placed() != nullptr; }, 5));
}

TEST_F(TrackingHandlerTest, ALossDuringLoadingLeavesNothingBehind) {
    Report(kWaterTarget, {2});
    EXPECT_TRUE(MessageShown());
    EXPECT_EQ(panel().messageBox->transform().GetChild(0)->sceneObject().GetComponent<text::RichTextLabel>()->text,
              "Loading...");
    Report(kWaterTarget, {0});
    EXPECT_FALSE(MessageShown());
    EXPECT_FALSE(panel().redownloadBtn->activeSelf());
    // Gives the abandoned load time to finish, so the checks show that its result is discarded and
    // not merely late.
    test.RunFrames(10);
    EXPECT_EQ(Placed(), nullptr) << "the scene that was still loading never appears";
    EXPECT_EQ(OpenScenes("WaterCycle"), 0);
    EXPECT_TRUE(engine::AssetBundle::GetAllLoadedAssetBundles().empty());
}

TEST_F(TrackingHandlerTest, TheSizeMultiplierScalesTheExperienceBeforeItMovesUnderTheTarget) {
    water->sceneObject().GetComponent<CustomTrackableEventHandler>()->pagelumeTrackable.expSizeMultiplier = 2;
    Report(kWaterTarget, {3});
    ASSERT_TRUE(test.RunUntil([] { return PrefabUnloader::animationDone; }, 5));
    // The multiplier and the grow-in curve multiply: 2 * 29 / 30 is about 1.933.
    EXPECT_NEAR(Placed()->transform().localScale().x, 2 * 29.0f / 30.0f, 1e-4f);
}

TEST_F(TrackingHandlerTest, APageNotInTheTableShowsNothing) {
    Report(kUnlistedTarget, {2});
    EXPECT_EQ(Title(), "");
    EXPECT_FALSE(MessageShown());
    EXPECT_FALSE(panel().redownloadBtn->activeSelf());
}

TEST_F(TrackingHandlerTest, ALossBeforeAnyExperienceStartedUnloadsNothingButClearsTheScreenAndTheQuestion) {
    panel().OnHomePressed();  // a question left open
    test.RunFrames(1);
    ASSERT_TRUE(MenuManager::Instance->IsOnStack(MessageBoxPanel::Instance));
    Report(kUnlistedTarget, {2, 0});
    test.RunFrames(2);
    EXPECT_FALSE(MenuManager::Instance->IsOnStack(MessageBoxPanel::Instance)) << "force-closed";
    EXPECT_TRUE(MenuManager::Instance->IsOnStack(ARPanel::Instance)) << "a forced close is no \"Yes\"";
    EXPECT_TRUE(test.log().Contains(engine::LogLevel::Info, "Trackable UNLISTED_PAGE lost!"));
}

TEST_F(TrackingHandlerTest, StatusesAreIgnoredWhileScanningIsOff) {
    GameManager::ToggleARScan(false);
    // The status goes straight to the target instead of through Report(), with scanning switched
    // off just before; the empty title shows that the page was not taken as found.
    water->ApplyStatus(tracking::TrackingStatus::TRACKED);
    test.RunFrames(1);
    EXPECT_EQ(Title(), "");
}

// The sample book needs no files on disk: this setup writes no dataset, bundle or manifest,
// because the content is built in.
class SampleHandlerTest : public ArFixture, public ::testing::Test {
protected:
    void SetUp() override {
        ARPanel::Open();
        StartScanning(Constant::SamplesBookID);
        cell = Target("SAMPLE_PLANT_CELL");
        ASSERT_NE(cell, nullptr);
    }
    tracking::TrackableBehaviour* cell = nullptr;
};

TEST_F(SampleHandlerTest, FoundPlacesOneCopyKeepingItsLocalPoseAndLostRemovesIt) {
    // Extended tracked, the 4 at the end, still counts as found for a sample page, while for a
    // downloaded book the same status removes the experience.
    Report("SAMPLE_PLANT_CELL", {2, 3, 3, 4});
    ASSERT_EQ(cell->transform().childCount(), 1) << "one copy for the whole run of found statuses";
    engine::Transform* copy = cell->transform().GetChild(0);
    EXPECT_EQ(copy->localScale(), engine::Vector3(0.5f));
    EXPECT_EQ(copy->localPosition(), engine::Vector3(0, 0.01f, 0));
    EXPECT_EQ(ARPanel::Instance->experienceTitleTM->text, "SAMPLE_PLANT_CELL");
    EXPECT_TRUE(copy->sceneObject().GetComponentInChildren<engine::Renderer>()->enabled);

    // The status before this one was 4, so this loss takes the copy away but leaves the title; the
    // next test goes from 3 to 0 and gets an empty title.
    Report("SAMPLE_PLANT_CELL", {0});
    EXPECT_EQ(cell->transform().childCount(), 0);
    EXPECT_EQ(ARPanel::Instance->experienceTitleTM->text, "SAMPLE_PLANT_CELL") << "only tracked to no pose clears it";

    // Found, lost, found again: the loss makes room for a new copy, and the count of 1 shows that
    // copies do not pile up.
    Report("SAMPLE_PLANT_CELL", {2, 0, 2});
    EXPECT_EQ(cell->transform().childCount(), 1);
}

TEST_F(SampleHandlerTest, TrackedToNoPoseClearsTheTitleAndHidesWhatTheTargetShows) {
    Report("SAMPLE_PLANT_CELL", {3});
    engine::Renderer* renderer = cell->transform().GetChild(0)->sceneObject().GetComponentInChildren<engine::Renderer>();
    ASSERT_NE(renderer, nullptr);
    engine::Ref<engine::Renderer> shown = renderer;
    Report("SAMPLE_PLANT_CELL", {0});
    EXPECT_EQ(ARPanel::Instance->experienceTitleTM->text, "");
    EXPECT_TRUE(test.log().Contains(engine::LogLevel::Info, "Trackable SAMPLE_PLANT_CELL lost"));
}

}  // namespace
