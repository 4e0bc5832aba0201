// The real app driven by an automation script against the serve command on the
// demo books' server folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "ScriptFixture.h"

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;

namespace {

using ShelfScriptTest = ScriptFixture;

// One run covers the splash, the shelf and the search: each snapshot step writes its own file, and
// the files are read after the app has ended. The splash snapshot must come before the wait for a
// server book's title, while the splash still stands.
TEST_F(ShelfScriptTest, TheShelfOfTheDemoServerShowsTheSampleBookThenTheServerBooksWithTheirCovers) {
    ServeProcess serve(PAGELUME_DEMO_SERVER);
    ASSERT_FALSE(serve.url().empty());
    // Snapshot and inspect files get full paths under root, where Snapshot() looks for them; the
    // screenshot gets a bare name and goes to the folder given with --screenshots. The back step
    // raises a question, and "No" lets the script go on to its quit step.
    const Json steps = Json::parse(R"([
        {"wait_text": "Checking new content"},
        {"snapshot": ")" + (root / "splash.json").string() + R"("},
        {"wait_text": "Shapes and Numbers", "timeout": 60},
        {"wait_frames": 10},
        {"screenshot": "shelf.png"},
        {"snapshot": ")" + (root / "shelf.json").string() + R"("},
        {"inspect": ")" + (root / "inspect.json").string() + R"(", "paths": ["searchInputField", "no such object"]},
        {"tap_path": "searchInputField"},
        {"type": "MATH"},
        {"snapshot": ")" + (root / "search.json").string() + R"("},
        {"back": true},
        {"answer": "No"},
        {"quit": true}])");
    ASSERT_EQ(RunScript(serve.url(), steps), 0) << output;

    EXPECT_TRUE(Snapshot("splash.json")["splash"]["text"].get<std::string>().starts_with("Checking new content"));
    const Json shelf = Snapshot("shelf.json");
    EXPECT_EQ(shelf["menus"], Json::parse(R"(["BackgroundPanel", "ShelfMenu"])"));
    EXPECT_TRUE(shelf["messageBox"].is_null());
    EXPECT_TRUE(shelf["splash"].is_null());
    // The arrays are compared in order: the sample book first, then the server books by bookID,
    // not by title ("demo-matter" before "demo-motion", though Sky sorts after Motion). A new demo
    // book needs an entry here and one more flag in the search check below.
    EXPECT_EQ(shelf["shelf"], Json::parse(R"([
        {"title": "PagelumeAR Samples", "bookID": "*SAMPLES", "isLocal": true, "active": true, "cover": "no-image"},
        {"title": "Circuits and Magnets", "bookID": "demo-circuits", "isLocal": false, "active": true, "cover": "photo"},
        {"title": "Games to Play", "bookID": "demo-games", "isLocal": false, "active": true, "cover": "photo"},
        {"title": "Tap and Learn", "bookID": "demo-lessons", "isLocal": false, "active": true, "cover": "photo"},
        {"title": "Shapes and Numbers", "bookID": "demo-math", "isLocal": false, "active": true, "cover": "photo"},
        {"title": "Sky and Matter", "bookID": "demo-matter", "isLocal": false, "active": true, "cover": "photo"},
        {"title": "Motion and Forces", "bookID": "demo-motion", "isLocal": false, "active": true, "cover": "photo"},
        {"title": "Music and Words", "bookID": "demo-music", "isLocal": false, "active": true, "cover": "photo"},
        {"title": "Science Around Us", "bookID": "demo-science", "isLocal": false, "active": true, "cover": "photo"},
        {"title": "Watch and Play", "bookID": "demo-toolkit", "isLocal": false, "active": true, "cover": "photo"}])"));
    const Json inspected = Snapshot("inspect.json");
    const Json& field = inspected["objects"]["searchInputField"];
    EXPECT_EQ(field["active"], true);
    EXPECT_EQ(field["position"].size(), 3u);
    EXPECT_TRUE(field["animator"].is_null());
    // A path that matches nothing gives null in the file, not a failed step.
    EXPECT_TRUE(inspected["objects"]["no such object"].is_null());
    EXPECT_EQ(inspected["playing"], Json::array()) << "the shelf plays nothing";
    std::vector<bool> active;
    const Json searched = Snapshot("search.json");
    for (const Json& button : searched["shelf"]) active.push_back(button["active"].get<bool>());
    // Typing MATH leaves index 4 active, which is demo-math. Its title, Shapes and Numbers, has no
    // such text, so the match comes from the id; demo-matter shares just "mat" and is hidden.
    // Hidden books keep their place in the list, hence ten flags.
    EXPECT_EQ(active, (std::vector<bool>{false, false, false, false, true, false, false, false, false, false}))
        << "the search matches ids in any case";
    // A headless script draws offscreen; where no offscreen context can be made the log says so.
    EXPECT_TRUE(fs::exists(root / "shelf.png") || output.find("screenshots are not written") != std::string::npos);
    EXPECT_TRUE(fs::exists(root / "data" / "coverphotos" / "demo-math.png"));
}

// Three runs of the app share one server and one data folder: the second finds what the first
// downloaded, and the third deletes it. Each run overwrites state.json, so it has to be read
// before the next run starts.
TEST_F(ShelfScriptTest, ABookDownloadedWithARetryStaysOverARestartAndItsDeletionRemovesItsFiles) {
    // The first request for the halves bundle is answered 404. The download then stops at a
    // question, and the "Yes" that MathBookDownloadSteps(true) adds lets it try again and reach
    // "Start Experience".
    ServeProcess serve(PAGELUME_DEMO_SERVER, {"*demo-math-halves=fail-first:1:404"});
    ASSERT_FALSE(serve.url().empty());
    const std::string snapshot = (root / "state.json").string();
    ASSERT_EQ(RunScript(serve.url(), MathBookDownloadSteps(true, snapshot)), 0) << output;
    // Folds id and place into one string, so a single vector comparison checks both the order of
    // the shelf and which books are on the device.
    auto ids = [](const Json& state) {
        std::vector<std::string> found;
        for (const Json& button : state["shelf"])
            found.push_back(button["bookID"].get<std::string>() + (button["isLocal"].get<bool>() ? " (device)" : ""));
        return found;
    };
    // A downloaded book moves up behind the sample book, ahead of the server books, which stay
    // sorted by id.
    const std::vector<std::string> downloaded = {"*SAMPLES (device)", "demo-math (device)", "demo-circuits", "demo-games", "demo-lessons",
                                                 "demo-matter", "demo-motion", "demo-music", "demo-science", "demo-toolkit"};
    Json state = Snapshot("state.json");
    EXPECT_EQ(state["bookView"]["state"], "Downloaded");
    EXPECT_EQ(state["bookView"]["primary"], "Start Experience");
    EXPECT_EQ(ids(state), downloaded);
    const fs::path assets = root / "data" / "assetbundle";
    EXPECT_NE(ReadWholeFile(assets / "localBookList.json").find("\"id\": \"demo-math\""), std::string::npos);
    const std::string manifest = ReadWholeFile(assets / "PagelumeUpdate.json");
    EXPECT_NE(manifest.find("demo-math-halves"), std::string::npos);
    for (const char* file : {"demo-math-counting", "demo-math-halves", "demo-math-shapes"})
        EXPECT_TRUE(fs::exists(assets / file)) << file;
    EXPECT_TRUE(fs::exists(root / "data" / "Vuforia" / "demo-math.dat"));

    // There is no download step here: the app has to know from its data folder that the book is on
    // the device. The status is asserted before the snapshot is read, because a failed run could
    // leave the first run's state.json in place.
    const Json restart = Json::parse(R"([{"wait_text": "Shapes and Numbers", "timeout": 60}, {"wait_frames": 5},
        {"snapshot": ")" + snapshot + R"("}, {"quit": true}])");
    ASSERT_EQ(RunScript(serve.url(), restart), 0) << output;
    EXPECT_EQ(ids(Snapshot("state.json")), downloaded) << "still on the device after a restart";

    // "Download Book" coming back marks the end of the deletion, so the snapshot is not taken too
    // early.
    const Json deletion = Json::parse(R"([
        {"wait_text": "Shapes and Numbers", "timeout": 60},
        {"tap_text": "Shapes and Numbers"},
        {"wait_text": "Start Experience"},
        {"tap_text": "Delete Book"},
        {"answer": "Yes"},
        {"wait_text": "Download Book"},
        {"snapshot": ")" + snapshot + R"("},
        {"quit": true}])");
    ASSERT_EQ(RunScript(serve.url(), deletion), 0) << output;
    EXPECT_EQ(ids(Snapshot("state.json")), (std::vector<std::string>{"*SAMPLES (device)", "demo-circuits", "demo-games", "demo-lessons",
                                                                    "demo-math", "demo-matter", "demo-motion", "demo-music",
                                                                    "demo-science", "demo-toolkit"}));
    for (const char* file : {"demo-math-counting", "demo-math-halves", "demo-math-shapes"})
        EXPECT_FALSE(fs::exists(assets / file)) << file;
    EXPECT_FALSE(fs::exists(root / "data" / "Vuforia" / "demo-math.dat"));
    EXPECT_EQ(ReadWholeFile(assets / "PagelumeUpdate.json"), manifest) << "the manifest is kept";
    // Unlike the check after the download, this looks for the bare id, so the book may not be left
    // in the list under another field either.
    EXPECT_EQ(ReadWholeFile(assets / "localBookList.json").find("demo-math"), std::string::npos);
}

TEST_F(ShelfScriptTest, ScreenshotsGoToAFolderMadeForThemAndShowTheStateWhenTheirStepRan) {
    ServeProcess serve(PAGELUME_DEMO_SERVER);
    ASSERT_FALSE(serve.url().empty());
    // The assignment also sets the fixture's screenshots member, which RunScript passes as
    // --screenshots, so it must come before the run. Neither "new" nor "pictures" exists yet; the
    // app has to make both.
    const fs::path pictures = screenshots = root / "new" / "pictures";
    // before.png is asked for directly before the typing. A picture taken late would already show
    // MATH and could equal typed.png, which the last check rules out.
    const Json steps = Json::parse(R"([
        {"wait_text": "Shapes and Numbers", "timeout": 60},
        {"tap_path": "searchInputField"},
        {"wait_seconds": 3},
        {"screenshot": "before.png"},
        {"type": "MATH"},
        {"wait_seconds": 1},
        {"screenshot": "typed.png"},
        {"quit": true}])");
    ASSERT_EQ(RunScript(serve.url(), steps), 0) << output;
    // This log text decides between a skip and a failure: without it in the output, missing
    // pictures fail the test.
    if (output.find("screenshots are not written") != std::string::npos) GTEST_SKIP() << "no offscreen rendering here";
    ASSERT_TRUE(fs::exists(pictures / "before.png")) << output;
    ASSERT_TRUE(fs::exists(pictures / "typed.png")) << output;
    EXPECT_NE(ReadWholeFile(pictures / "before.png"), ReadWholeFile(pictures / "typed.png"))
        << "the typing of the next step is not in the first picture";
}

TEST_F(ShelfScriptTest, ABundleCutShortIsResumedOnRetryAndOnlyItsMissingBytesAreFetched) {
    const fs::path halves = fs::path(PAGELUME_DEMO_SERVER) / "android-dev-1-2-0" / "demo-math-halves";
    // Whole-number arithmetic: a size of 12345 gives 1234 * 9 = 11106 bytes and leaves 1239. The
    // rest has to be shorter than the cut, or the second answer would be cut as well and a third
    // request would follow.
    const std::uintmax_t size = fs::file_size(halves), cut = size / 10 * 9;
    // Each answer is cut after `cut` bytes: the first one, not the rest that follows it.
    ServeProcess serve(PAGELUME_DEMO_SERVER, {"*demo-math-halves=truncate:" + std::to_string(cut)});
    ASSERT_EQ(RunScript(serve.url(), MathBookDownloadSteps(true)), 0) << output;
    EXPECT_EQ(ReadWholeFile(root / "data" / "assetbundle" / "demo-math-halves"), ReadWholeFile(halves));
    std::vector<std::string> requests;
    for (const std::string& line : serve.StopAndReadRequests())
        if (line.find("demo-math-halves") != std::string::npos) requests.push_back(line);
    // Exactly two requests, in this order: a full answer (200) cut short, then a partial one (206)
    // with the remainder. With the size above, that is 11106 and 1239 bytes; a download begun
    // again from zero would show a second 200.
    EXPECT_EQ(requests, (std::vector<std::string>{"GET /android-dev-1-2-0/demo-math-halves 200 " + std::to_string(cut),
                                                  "GET /android-dev-1-2-0/demo-math-halves 206 " +
                                                      std::to_string(size - cut)}));
}

TEST_F(ShelfScriptTest, AStepThatFailsEndsTheRunWithStatusThreeNamingTheStep) {
    ServeProcess serve(PAGELUME_DEMO_SERVER);
    // Steps count from 0, so the failing second step is step 1. Were the failure ignored, the quit
    // step would end the run with status 0, as in the other tests.
    const Json steps = Json::parse(R"([{"wait_frames": 2}, {"tap_text": "No Such Button"}, {"quit": true}])");
    EXPECT_EQ(RunScript(serve.url(), steps), 3) << output;
    EXPECT_NE(output.find(R"(script step 1 {"tap_text":"No Such Button"} failed: no visible, usable control shows "No Such Button")"),
              std::string::npos)
        << output;
}

}  // namespace
