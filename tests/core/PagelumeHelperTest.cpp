/*
 * Exercises the core helpers against a temporary world with its own data folder, log and clock.
 * The manifest and folder tests put files on disk, call a static helper and look at the returned
 * result or the log. The task tests start coroutines on a host component and step the world's
 * frames, since a task moves on only as the world runs. The last test needs no world and checks a
 * pure screen-corner rule from a table.
 */
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "core/DirectoryHelper.h"
#include "core/IEnumeratorHelper.h"
#include "core/InternetConnectionHelper.h"
#include "core/PagelumeHelper.h"
#include "core/PagelumeHelperExtensions.h"
#include "platform/engine/Application.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Time.h"
#include "support/TestWorld.h"

using engine::FrameTask;
using engine::LogLevel;

namespace {

// The world is declared before host because members are initialised from top to bottom, and the
// host object has to be created in a world that already exists.
class PagelumeHelperTest : public ::testing::Test {
protected:
    TestWorld test;
    engine::Behaviour* host = engine::CreateObject("Host").AddComponent<engine::Behaviour>();
};

// Both files are called m.json and differ only in their hash, so the hash tells which one was
// read. A bare name is looked up in the assetbundle folder, an absolute path is taken as it
// stands, and the two-argument form joins a folder and a name.
TEST_F(PagelumeHelperTest, ReadsTheLocalManifestByNameOrAbsolutePath) {
    DirectoryHelper::CheckPagelumeDirectoryExistence();
    WriteFile(test.dataPath() / "assetbundle" / "m.json",
              R"({"assetBundleListHash": "local", "assetbundles": [{"file": "a.bundle", "dependees": ["B1", "B2"]}]})");
    const auto elsewhere = test.dataPath() / "elsewhere" / "m.json";
    WriteFile(elsewhere, R"({"assetBundleListHash": "elsewhere"})");

    auto byName = PagelumeHelper::GetLocalAssetBundleJson("m.json");
    ASSERT_TRUE(byName.ok()) << byName.error();
    EXPECT_EQ(byName.value().assetBundleListHash, "local");
    EXPECT_EQ(byName.value().assetbundles.at(0).dependees, (std::vector<std::string>{"B1", "B2"}));
    auto absolute = PagelumeHelper::GetLocalAssetBundleJson(elsewhere.string());
    ASSERT_TRUE(absolute.ok()) << absolute.error();
    EXPECT_EQ(absolute.value().assetBundleListHash, "elsewhere");
    auto inFolder = PagelumeHelper::GetLocalAssetBundleJson((test.dataPath() / "elsewhere").string(), "m.json");
    ASSERT_TRUE(inFolder.ok());
    EXPECT_EQ(inFolder.value().assetBundleListHash, "elsewhere");
}

TEST_F(PagelumeHelperTest, AManifestThatCannotBeReadIsAnError) {
    DirectoryHelper::CheckPagelumeDirectoryExistence();
    // The text lacks its closing brace, so it fails as JSON before the wrong type of count could
    // matter.
    WriteFile(test.dataPath() / "assetbundle" / "broken.json", R"({"count": "many")");
    // Errors are matched by a part of their text, so the folder printed before the file name may
    // vary.
    EXPECT_NE(PagelumeHelper::GetLocalAssetBundleJson("missing.json").error().find("missing.json: cannot open"),
              std::string::npos);
    EXPECT_NE(PagelumeHelper::GetLocalAssetBundleJson("broken.json").error().find("not valid JSON"), std::string::npos);
    EXPECT_NE(PagelumeHelper::GetLocalAssetBundleJson("").error().find("folder"), std::string::npos);
}

TEST_F(PagelumeHelperTest, DataFoldersAreCreatedInOrderAndProblemsLogged) {
    DirectoryHelper::CheckPagelumeDirectoryExistence();
    for (const char* folder : {"coverphotos", "Vuforia", "assetbundle"})
        EXPECT_TRUE(std::filesystem::is_directory(test.dataPath() / folder)) << folder;
    EXPECT_EQ(DirectoryHelper::localCoverPhotoDirectory(), (test.dataPath() / "coverphotos").string());

    // A plain file now holds the name Vuforia, so that folder cannot be made. The assetbundle
    // folder is removed too, because only a missing folder can show that the work goes on after
    // the failure.
    std::filesystem::remove_all(test.dataPath() / "Vuforia");
    WriteFile(test.dataPath() / "Vuforia", "a file in the way");
    std::filesystem::remove_all(test.dataPath() / "assetbundle");
    DirectoryHelper::CheckPagelumeDirectoryExistence();
    EXPECT_TRUE(test.log().Contains(LogLevel::Error, "Cannot create the data folder"));
    EXPECT_TRUE(std::filesystem::is_directory(test.dataPath() / "assetbundle")) << "the next folder is still made";
}

TEST_F(PagelumeHelperTest, TheRetryPauseIsOneSecondOfRealTime) {
    // With the time scale at 0 a pause measured in game time would not end. The steps of 0.9 and
    // 0.2 seconds lie on both sides of the one-second mark: 0.9 is too early, 1.1 is past it.
    engine::Time::SetTimeScale(0);
    bool resumed = false;
    // The flag is passed as a parameter, not captured. Parameters are copied into the coroutine
    // frame, whereas captures live in the lambda object, a temporary that is gone once this
    // statement ends and before the task resumes.
    host->StartTask([](bool* out) -> FrameTask {
        co_await PagelumeHelper::staticWFSR_1sec;
        *out = true;
    }(&resumed));
    test.RunFor(0.9);
    EXPECT_FALSE(resumed);
    test.RunFor(0.2);
    EXPECT_TRUE(resumed) << "game time is frozen, real time is not";
}

TEST_F(PagelumeHelperTest, ATaskHandsBackItsLastYieldedValue) {
    // The first yield is the opposite of the last, so a helper that kept the first value would
    // fail. With last = true the task yields false, waits a frame and yields true; the expected
    // result is true.
    auto yields = [](bool last) -> FrameTask {
        co_yield !last;
        co_await engine::NextFrame();
        co_yield last;
    };
    auto silent = []() -> FrameTask { co_await engine::NextFrame(); };
    auto yieldsAnInt = []() -> FrameTask { co_yield 3; };

    auto yes = host->StartTask(yields(true));
    auto no = host->StartTask(yields(false));
    auto nothing = host->StartTask(silent());
    auto other = host->StartTask(yieldsAnInt());
    // Results are read only after the tasks have ended, since an earlier read could see the first
    // yield.
    test.RunFrames(2);
    ASSERT_TRUE(yes.IsDone() && no.IsDone() && nothing.IsDone());
    EXPECT_TRUE(IEnumeratorHelper<bool>::GetResult(yes));
    EXPECT_FALSE(IEnumeratorHelper<bool>::GetResult(no));
    // A task that yielded nothing gives the default of the requested type: false for bool, null
    // for a shared pointer.
    EXPECT_FALSE(IEnumeratorHelper<bool>::GetResult(nothing));
    EXPECT_EQ(IEnumeratorHelper<std::shared_ptr<int>>::GetResult(nothing), nullptr);
    // An int is not converted to bool: the 3 gives false and an error in the log, where a
    // conversion would have given true.
    EXPECT_FALSE(IEnumeratorHelper<bool>::GetResult(other));
    EXPECT_TRUE(test.log().Contains(LogLevel::Error, "GetResult: the task yielded"));
}

TEST_F(PagelumeHelperTest, NetworkReachability) {
    // Compared with the engine's own answer, so the test holds on a machine with or without a
    // network.
    EXPECT_EQ(InternetConnectionHelper::ConnectedToInternet(),
              engine::Application::internetReachability() != engine::NetworkReachability::NotReachable);
    engine::Application::SetForcedOffline(true);
    EXPECT_FALSE(InternetConnectionHelper::ConnectedToInternet());
    // The switch is static and would otherwise leave later tests in the same process offline.
    engine::Application::SetForcedOffline(false);
}

TEST(PagelumeHelperExtensionsTest, VisibleWhenTheBottomLeftOrElseTheTopRightCornerIsOnScreen) {
    using V = engine::Vector3;
    const engine::Vector2 screen(540, 960);
    struct Case {
        const char* what;
        V bottomLeft, topRight;
        bool visible;
    };
    // A corner is on screen when 0 <= x < 540 and 0 <= y < 960, so (0, 0) counts and (540, 960)
    // does not. One such corner is enough. A rectangle from (-10, -10) to (600, 1000) fills the
    // screen yet counts as hidden, because neither tested corner lies inside.
    const std::vector<Case> cases = {
        {"inside", {10, 10, 0}, {100, 100, 0}, true},
        {"bottom-left off, top-right on", {-50, -50, 0}, {20, 20, 0}, true},
        {"bottom-left on, top-right off", {500, 900, 0}, {600, 1000, 0}, true},
        {"both off, covering the screen", {-10, -10, 0}, {600, 1000, 0}, false},
        {"left of the screen", {-200, 10, 0}, {-100, 100, 0}, false},
        {"minimum edge counts", {0, 0, 0}, {-1, -1, 0}, true},
        {"maximum edge does not", {540, 960, 0}, {600, 1000, 0}, false},
    };
    for (const Case& c : cases) {
        // The order is bottom-left, top-left, top-right, bottom-right. The rule depends on it, as
        // the two corners that decide sit at indexes 0 and 2.
        const std::array<V, 4> corners = {c.bottomLeft, V(c.bottomLeft.x, c.topRight.y, 0), c.topRight,
                                          V(c.topRight.x, c.bottomLeft.y, 0)};
        EXPECT_EQ(PagelumeHelperExtensions::IsVisibleFrom(corners, screen), c.visible) << c.what;
    }
}

}  // namespace
