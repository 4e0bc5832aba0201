// Scanning on and off, and the dataset of the current book given to the tracker.
#include <gtest/gtest.h>

#include "ArFixture.h"
#include "ar/CameraFocusController.h"
#include "ar/CustomTrackableEventHandler.h"
#include "ar/PagelumeVuforiaHandler.h"
#include "ar/PreloadedTrackableEventHandler.h"
#include "core/Constant.h"
#include "core/GameManager.h"
#include "platform/engine/Log.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/World.h"
#include "platform/engine/render/Camera.h"
#include "platform/tracking/scene/ARBehaviour.h"
#include "platform/tracking/scene/TrackableBehaviour.h"
#include "platform/tracking/scene/TrackingSystem.h"
#include "platform/tracking/scene/TurnOffBehaviour.h"
#include "ui/BookInfoView.h"

namespace {

// Records the scanning events of the session in order. The flag means off: false is stored when
// scanning starts and true when it stops.
class ArSessionTest : public ArFixture, public ::testing::Test {
protected:
    // The base constructor has already loaded the scene, so the session can be found here, and the
    // listener is in place before a test body can start scanning.
    ArSessionTest() {
        session = engine::FindObject("PagelumeVuforiaHandler")->GetComponent<PagelumeVuforiaHandler>();
        session->onChangeScanningState.AddListener([this](bool off) { events.push_back(off); });
    }
    // The method shares its name with the namespace. A name before :: is not looked up among
    // functions, so tracking::TrackingSystem still means the namespace inside this class.
    tracking::TrackingSystem& tracking() { return engine::World::Current().System<tracking::TrackingSystem>(); }
    CameraFocusController* focus() { return GameManager::mainCamera->sceneObject().GetComponent<CameraFocusController>(); }

    PagelumeVuforiaHandler* session = nullptr;
    std::vector<bool> events;
};

// Nothing was on, so there is no change to announce, yet the session, AR behaviour and focus
// controller must all end up disabled.
TEST_F(ArSessionTest, OffWithoutABookSwitchesTheBehavioursOffAndFiresNoEvent) {
    GameManager::ToggleARScan(false);
    EXPECT_FALSE(session->enabled);
    EXPECT_FALSE(tracking::ARBehaviour::Instance()->enabled);
    EXPECT_FALSE(focus()->enabled);
    EXPECT_TRUE(events.empty());
}

// The event comes within StartAR itself, while the dataset waits for the started notification.
// That is why the list is checked as empty before any frame has run and as filled after two.
TEST_F(ArSessionTest, OnFiresFalseAtOnceAndLoadsTheDataSetOnlyOnceTrackingHasStarted) {
    InstallBookDataSet();
    BookInfoView::currentBookID = kBook;
    GameManager::StartAR();
    EXPECT_EQ(events, std::vector<bool>{false});
    EXPECT_TRUE(tracking().ActiveDataSets().empty()) << "nothing loads before the started notification";
    test.RunFrames(2);
    ASSERT_EQ(tracking().ActiveDataSets().size(), 1u);
    EXPECT_EQ(tracking().ActiveDataSets()[0]->Path(), (test.dataPath() / "Vuforia" / "demo-science.xml").string())
        << "a downloaded book's dataset from the data folder, by absolute path";
    EXPECT_TRUE(test.log().Contains(engine::LogLevel::Info, "Dataset Loaded"));
    EXPECT_TRUE(focus()->mVuforiaStarted);
}

TEST_F(ArSessionTest, TheSampleBookLoadsThePackagedDataSetAndPlacesTheBuiltInExperiences) {
    // This copy holds only the fixture's three targets, so finding the plant cell target below
    // also shows that the packaged dataset was used.
    InstallBookDataSet(Constant::SamplesBookID);  // a copy in the data folder is never read
    StartScanning(Constant::SamplesBookID);
    ASSERT_EQ(tracking().ActiveDataSets().size(), 1u);
    EXPECT_NE(tracking().ActiveDataSets()[0]->Path().find("resources"), std::string::npos);
    EXPECT_TRUE(test.log().Contains(engine::LogLevel::Info, "loaded samples"));
    tracking::TrackableBehaviour* cell = Target("SAMPLE_PLANT_CELL");
    ASSERT_NE(cell, nullptr);
    auto* handler = cell->sceneObject().GetComponent<PreloadedTrackableEventHandler>();
    ASSERT_NE(handler, nullptr);
    EXPECT_EQ(handler->experience->name, "SAMPLE_PLANT_CELL") << "matched by exact name";
    EXPECT_NE(cell->sceneObject().GetComponent<tracking::TurnOffBehaviour>(), nullptr);
    // The target still gets its handler; only the experience on it stays null.
    auto* circuit = Target("SAMPLE_SIMPLE_CIRCUIT")->sceneObject().GetComponent<PreloadedTrackableEventHandler>();
    EXPECT_EQ(circuit->experience.get(), nullptr) << "no template of that name";
}

// The target is named demo_sci_water and the table entry DEMO_SCI_WATER, so the match works only
// if the name is converted for the lookup. The object keeps the original case. A target without an
// entry gets a default record, with an empty name and a size multiplier of 1.
TEST_F(ArSessionTest, BookTargetsFindTheirTableEntryByUpperCaseName) {
    InstallBookDataSet();
    StartScanning();
    tracking::TrackableBehaviour* water = Target(kWaterTarget);
    ASSERT_NE(water, nullptr);
    EXPECT_EQ(water->sceneObject().name, kWaterTarget) << "renamed after the target, case kept";
    auto* handler = water->sceneObject().GetComponent<CustomTrackableEventHandler>();
    ASSERT_NE(handler, nullptr);
    EXPECT_EQ(handler->pagelumeTrackable.trackableName, "DEMO_SCI_WATER");
    EXPECT_EQ(handler->pagelumeTrackable.experiencetitle, "The Water Cycle");
    const auto& unlisted = Target(kUnlistedTarget)->sceneObject().GetComponent<CustomTrackableEventHandler>()->pagelumeTrackable;
    EXPECT_EQ(unlisted.trackableName, "");
    EXPECT_EQ(unlisted.expSizeMultiplier, 1.0f);
}

TEST_F(ArSessionTest, AMissingDataSetLeavesTheTrackerStoppedWithTheErrorLines) {
    // No dataset was installed under this id. Tracking as a whole still starts, so the wait in
    // StartScanning succeeds and the failure shows in the tracker and the log.
    StartScanning("no-such-book");
    EXPECT_TRUE(tracking().ActiveDataSets().empty());
    EXPECT_FALSE(tracking().Tracker().IsActive());
    EXPECT_TRUE(test.log().Contains(engine::LogLevel::Error, "does not exist."));
    EXPECT_TRUE(test.log().Contains(engine::LogLevel::Info, "Dataset Load Failed"));
}

TEST_F(ArSessionTest, OffDestroysTheTargetsWithTheExperienceOnThemAndReleasesTheCamera) {
    InstallBookDataSet();
    StartScanning();
    engine::SceneObject& water = Target(kWaterTarget)->sceneObject();
    // Stands in for a placed experience. As a child of the target object it has to go when the
    // target goes.
    engine::SceneObject& experience = engine::CreateObject("Experience");
    experience.transform().SetParent(&water.transform());
    // A Ref reads as null once its object is destroyed, whereas the plain references above must
    // not be used after StopAR.
    engine::Ref<engine::SceneObject> placed = &experience;
    // Drops the false recorded when scanning started, so that only the event of StopAR is left to
    // compare.
    events.clear();
    GameManager::StopAR();
    test.RunFrames(1);
    EXPECT_EQ(placed.get(), nullptr);
    EXPECT_EQ(Target(kWaterTarget), nullptr);
    EXPECT_TRUE(tracking().ActiveDataSets().empty());
    EXPECT_FALSE(tracking().Camera().IsInitialized());
    EXPECT_EQ(events, std::vector<bool>{true});
    EXPECT_FALSE(session->enabled);

    // Scanning on again loads the dataset afresh, with new handlers.
    StartScanning();
    ASSERT_NE(Target(kWaterTarget), nullptr);
    // One handler on the new target means the second session did not add its own on top of an
    // earlier one.
    EXPECT_EQ(Target(kWaterTarget)->sceneObject().GetComponents<CustomTrackableEventHandler>().size(), 1u);
}

// The synthetic camera has no focus to control: each time the focus is set it says so.
TEST_F(ArSessionTest, FocusIsSetWhenTrackingStartsAndOnEveryResumeAfterThat) {
    // Counts log lines since the test began, so the numbers below are running totals.
    auto focusSettings = [this] { return test.log().Count(engine::LogLevel::Info, "focus mode left as it is"); };
    InstallBookDataSet();
    BookInfoView::currentBookID = kBook;
    GameManager::ToggleARScan(true);
    // A resume that comes before tracking has started must not touch the focus, so the total stays
    // at 0.
    focus()->OnApplicationPause(false);
    EXPECT_EQ(focusSettings(), 0) << "not before tracking has started";
    test.RunFrames(2);
    EXPECT_EQ(focusSettings(), 1);
    // Going into the pause adds nothing. Only the resume after it sets the focus, taking the total
    // from 1 to 2.
    focus()->OnApplicationPause(true);
    focus()->OnApplicationPause(false);
    EXPECT_EQ(focusSettings(), 2);
    GameManager::StopAR();
    StartScanning();  // enabled once more: the focus is set once, not once per earlier session
    // Two sessions give two lines. A start callback left registered by the first session would run
    // again in the second and make it three.
    EXPECT_EQ(test.log().Count(engine::LogLevel::Info, "StartAfterVuforia"), 2);
}

// Scanning was never started here, so the reset to 60 does not depend on a running session.
TEST_F(ArSessionTest, StopARResetsTheCameraToSixtyDegrees) {
    GameManager::mainCamera->fieldOfView = 35;
    GameManager::StopAR();
    EXPECT_EQ(GameManager::mainCamera->fieldOfView, 60);
}

}  // namespace
