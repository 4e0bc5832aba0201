// Bringing a page's experience in from its bundle: the checks before anything is
// opened, the shared bundles kept between experiences, and the failures shown.
#include <gtest/gtest.h>

#include <algorithm>

#include "ArFixture.h"
#include "ar/ARPanel.h"
#include "content/AssetBundleManager.h"
#include "core/Constant.h"
#include "core/GameManager.h"
#include "platform/engine/Log.h"
#include "platform/engine/Time.h"
#include "platform/engine/World.h"
#include "platform/engine/assets/AssetBundle.h"
#include "ui/BookInfoView.h"

namespace {

// Checks the outcome of a load in three places: the message box on the AR screen, the global list
// of loaded bundles, and the scenes open in the world.
class ExperienceLoadingTest : public ArFixture, public ::testing::Test {
protected:
    // The loading message is put up first, as it would be during a real load. A check can then
    // tell a message that was left alone from one that was replaced or hidden.
    void SetUp() override {
        ARPanel::Open();
        ARPanel::Instance->SetARMessage(true, "Loading...");
        BookInfoView::currentBookID = kBook;
    }
    // Runs CheckAssetBundle to its end, as a handler would.
    void Check(const std::string& name) {
        // The check is a task that advances with the frames, so it is started on the GameManager
        // and frames are run until it finishes, or the wait of 10 gives up.
        engine::TaskRef task = GameManager::Instance()->StartTask(AssetBundleManager::Instance()->CheckAssetBundle(name, true));
        ASSERT_TRUE(test.RunUntil([&] { return task.IsDone(); }, 10));
    }
    // Returns "(hidden)" for an inactive box, so that an old text still stored in the label is not
    // taken for a visible message. The label must be on the first child of the box.
    std::string Message() {
        engine::SceneObject* box = ARPanel::Instance->messageBox.get();
        if (!box->activeSelf()) return "(hidden)";
        return box->transform().GetChild(0)->sceneObject().GetComponent<text::RichTextLabel>()->text;
    }
    // Sorted by name, so comparisons do not depend on the order in which bundles were opened.
    static std::vector<std::string> Loaded() {
        std::vector<std::string> names;
        for (const auto& bundle : engine::AssetBundle::GetAllLoadedAssetBundles()) names.push_back(bundle->name());
        std::sort(names.begin(), names.end());
        return names;
    }
    static bool SceneOpen(const std::string& name) { return engine::World::Current().FindScene(name) != nullptr; }
};

TEST_F(ExperienceLoadingTest, ChecksThatStopBeforeAnythingOpens) {
    struct Case {
        std::string name, expectedMessage, logLine;
        // What exists for the row: whether the entry names the current book, whether the bundle
        // file is written, and whether the asset folder is there at all. Without the folder, the
        // file and the manifest are skipped too.
        bool book = true, file = true, folder = true;
    };
    // The first two rows only log a line and leave the loading message standing; the other three
    // replace it with a text for the user.
    const std::vector<Case> cases = {
        {"", "Loading...", "sceneName empty."},
        {"water", "Loading...", "bundlePath does not exist", true, true, false},
        {"not-in-manifest", "This experience will be available soon.", ""},
        {"water", "This experience will be available soon.", "", true, false},  // listed, never downloaded
        {"water", "Sorry but this experience is not found in this book.", "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name + " / " + c.expectedMessage);
        // Each row starts from an empty disk, so that a bundle written for one row cannot satisfy
        // the next.
        std::filesystem::remove_all(test.dataPath() / "assetbundle");
        if (c.folder) {
            if (c.file) WriteBundle("water", {"Water"});
            WriteLocalManifest({Entry("water", {}, {c.book ? kBook : "another-book"})});
        }
        ARPanel::Instance->SetARMessage(true, "Loading...");
        Check(c.name);
        EXPECT_EQ(AssetBundleManager::currentAssetBundleTarget, c.name) << "set first, also when the check fails";
        EXPECT_EQ(Message(), c.expectedMessage);
        if (!c.logLine.empty()) {
            EXPECT_TRUE(test.log().Contains(engine::LogLevel::Info, c.logLine));
        }
        EXPECT_TRUE(Loaded().empty());
    }
}

// The entry belongs to another book, which stops the load in the last case of the table above.
// With the sample book current, the same entry loads.
TEST_F(ExperienceLoadingTest, TheSampleBookSkipsTheBookCheck) {
    BookInfoView::currentBookID = Constant::SamplesBookID;
    WriteBundle("water", {"Water"});
    WriteLocalManifest({Entry("water", {}, {"another-book"})});
    Check("water");
    EXPECT_EQ(Message(), "(hidden)");
    EXPECT_TRUE(SceneOpen("Water"));
}

// Page a needs s1 and s2, page b needs s2 and s3. Moving from a to b must therefore drop a and s1,
// keep s2 and open s3. Naming s1 twice in a's dependencies must not open it twice.
TEST_F(ExperienceLoadingTest, SharedBundlesStayBetweenExperiencesAndANewOneIsFollowedByAShortWait) {
    for (const char* shared : {"s1", "s2", "s3"}) WriteBundle(shared, {});
    WriteBundle("a", {"PageA"});
    WriteBundle("b", {"PageB1", "PageB2"});
    WriteLocalManifest({Entry("a", {"s1", "s2", "s1"}), Entry("b", {"s2", "s3"}), Entry("s1"), Entry("s2"), Entry("s3")});
    Check("a");
    EXPECT_EQ(Loaded(), (std::vector<std::string>{"a", "s1", "s2"}));
    // Taken from the list in its own order, not the sorted one of Loaded. It is kept to show later
    // that the very same bundle object is still loaded.
    const auto s2 = engine::AssetBundle::GetAllLoadedAssetBundles()[1];

    // When s3 and then b appear among the loaded bundles, frame by frame.
    engine::TaskRef task = GameManager::Instance()->StartTask(AssetBundleManager::Instance()->CheckAssetBundle("b", true));
    // Stays at -1 until the bundle is first seen. If b never appeared, the difference below would
    // not reach 0.1 and the check would fail.
    double s3Opened = -1, bOpened = -1;
    // The frame limit ends the loop even if the task never finishes, and the assertion after it
    // then reports that.
    for (int frame = 0; frame < 600 && !task.IsDone(); ++frame) {
        test.RunFrames(1);
        const auto loaded = Loaded();
        const double now = engine::Time::realtimeSinceStartup();
        if (s3Opened < 0 && std::count(loaded.begin(), loaded.end(), "s3")) s3Opened = now;
        if (bOpened < 0 && std::count(loaded.begin(), loaded.end(), "b")) bOpened = now;
    }
    ASSERT_TRUE(task.IsDone());
    EXPECT_GE(bOpened - s3Opened, 0.1) << "s3 is opened, then 0.1 s of real time";
    EXPECT_EQ(Loaded(), (std::vector<std::string>{"b", "s2", "s3"}));
    EXPECT_EQ(engine::AssetBundle::GetAllLoadedAssetBundles()[0], s2) << "s2 was not opened again";
    EXPECT_FALSE(SceneOpen("PageA")) << "unloaded with its bundle";
    EXPECT_TRUE(SceneOpen("PageB1"));
    EXPECT_TRUE(SceneOpen("PageB2")) << "both scenes load before the message is hidden";
    EXPECT_EQ(Message(), "(hidden)");
    EXPECT_EQ(AssetBundleManager::currentAssetBundleScene->name(), "b");

    // Removes only the experience's own bundle, b, so the next page can use the shared ones
    // without opening them again.
    AssetBundleManager::UnloadTrackedARScene();
    EXPECT_EQ(Loaded(), (std::vector<std::string>{"s2", "s3"})) << "shared bundles stay";
}

TEST_F(ExperienceLoadingTest, ADamagedBundleFileLoadsNothingAndOffersTheRedownload) {
    // The file exists and is listed, so the checks before opening pass and the failure comes from
    // opening it.
    WriteFile(test.dataPath() / "assetbundle" / "water", "not a bundle");
    WriteLocalManifest({Entry("water")});
    // Switched on beforehand, so the expectation below is that a failed load leaves the button
    // showing.
    ARPanel::Instance->redownloadBtn->SetActive(true);
    Check("water");
    EXPECT_EQ(Message(), "This experience will be available soon.");
    EXPECT_TRUE(ARPanel::Instance->redownloadBtn->activeSelf());
    EXPECT_TRUE(Loaded().empty());
}

}  // namespace
