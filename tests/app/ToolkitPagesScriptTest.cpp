// The "Watch and Play" book's pages, each opened on its own with --experience
// and driven through taps as a learner would: the video plays and pauses, the
// farmer talks and the animals answer, the two friends' mouths move in turn, a
// trivia round ends on its score, and the sorting and finding games judge taps.
// One page is also scanned from the downloaded book.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <utility>

#include "ScriptFixture.h"

namespace {

using Json = nlohmann::ordered_json;

// RunPage plays a script on one page, and the inspect steps in it write files; Objects() reads
// them back once the app has ended.
class ToolkitPagesScriptTest : public ScriptFixture {
protected:
    /// Runs the steps on the book's experience of that folder and scene.
    void RunPage(const std::string& experience, const std::string& scene, const Json& steps) {
        const std::string page = DemoScene("demo-toolkit", experience, scene);
        // The caller's steps go between the wait for the page and the quit, so they need neither
        // of their own.
        Json all = Json::parse(R"([{"wait_placed": true, "timeout": 60}])");
        for (const Json& step : steps) all.push_back(step);
        all.push_back({{"quit", true}});
        // A failed ASSERT leaves RunPage but not the test that called it. The caller goes on to
        // read its files, and parsing a missing one throws, which fails the test as well.
        ASSERT_EQ(RunScript("http://127.0.0.1:9/", all, {"--experience", page}), 0) << output;
    }
    /// An inspect step writing `file` in the run's folder.
    Json Inspect(const std::string& file, const Json& paths) const {
        return {{"inspect", (root / file).string()}, {"paths", paths}};
    }
    // Gives the objects alone; a test that also needs "playing" reads the whole file with
    // Snapshot().
    Json Objects(const std::string& file) const { return Snapshot(file)["objects"]; }
    /// Opens the page, inspects the paths, taps the object at `tapped` and inspects them again.
    std::pair<Json, Json> BeforeAndAfterTap(const std::string& experience, const std::string& scene, const Json& paths,
                                            const std::string& tapped) {
        RunPage(experience, scene, Json::array({Inspect("before.json", paths), {{"tap_path", tapped}},
                                                {{"wait_frames", 3}}, Inspect("after.json", paths)}));
        return {Objects("before.json"), Objects("after.json")};
    }
};

TEST_F(ToolkitPagesScriptTest, TheVideoPlaysOnThePagePausesOnItsButtonAndFillsTheScreen) {
    const Json paths = {"SeedVideo", "VideoScreen", "FullScreen"};
    // The order matters: paused.json is taken right after the tap and still.json a second later,
    // so equal frame numbers show that the video really stands. WorldFull is then tapped while the
    // video is paused.
    RunPage("seed-video", "SeedVideo", Json::array({
        {{"wait_seconds", 2}}, Inspect("playing.json", paths),
        {{"tap_path", "WorldPlay"}}, Inspect("paused.json", paths),
        {{"wait_seconds", 1}}, Inspect("still.json", paths),
        {{"tap_path", "WorldFull"}}, Inspect("full.json", paths)}));
    const Json playing = Objects("playing.json"), paused = Objects("paused.json"), still = Objects("still.json");
    EXPECT_EQ(playing["SeedVideo"]["video"]["playing"], true);
    // 24 frames would be due after two seconds; asking for 12 leaves half of them for the start.
    EXPECT_GE(playing["SeedVideo"]["video"]["frame"], 12) << "two seconds at 12 frames a second, less the start";
    EXPECT_EQ(playing["VideoScreen"]["active"], true);
    EXPECT_EQ(playing["FullScreen"]["active"], false);
    EXPECT_EQ(paused["SeedVideo"]["video"]["playing"], false) << "the world button pauses";
    EXPECT_EQ(still["SeedVideo"]["video"]["frame"], paused["SeedVideo"]["video"]["frame"]);
    const Json full = Objects("full.json");
    EXPECT_EQ(full["FullScreen"]["active"], true);
    EXPECT_EQ(full["VideoScreen"]["active"], false) << "full screen hides the picture on the page";
}

TEST_F(ToolkitPagesScriptTest, TheDownloadedBooksScannedVideoPagePlaysUnderItsTitle) {
    ServeProcess serve(PAGELUME_DEMO_SERVER);
    ASSERT_FALSE(serve.url().empty());
    // StartScanningSteps ends at the scanning panel without a quit, so the steps added here have
    // to bring their own.
    const Json steps = Then(StartScanningSteps("Watch and Play"), Json::array({
        {{"show_page", "demo_tk_video"}, {"coverage", 0.5}}, {{"wait_placed", true}}, {{"wait_seconds", 1}},
        {{"snapshot", (root / "state.json").string()}}, Inspect("video.json", {"SeedVideo"}), {{"quit", true}}}));
    ASSERT_EQ(RunScript(serve.url(), steps, {"--camera", "synthetic"}), 0) << output;
    const Json ar = Snapshot("state.json")["ar"];
    EXPECT_EQ(ar["title"], "A Seed Grows");
    // The list is compared whole: this page has its own bundle loaded and no shared one.
    EXPECT_EQ(ar["bundles"], Json::array({"demo-toolkit-seed-video"}));
    EXPECT_EQ(Objects("video.json")["SeedVideo"]["video"]["playing"], true);
}

TEST_F(ToolkitPagesScriptTest, TheFarmerTalksAndATappedAnimalSaysItsSound) {
    const Json paths = {"Farmer", "Farmer/Mouth", "SoundText", "Cow/Notes"};
    RunPage("animal-sounds", "AnimalSounds", Json::array({
        {{"wait_seconds", 3}}, Inspect("talking.json", paths),
        {{"tap_path", "Cow"}}, {{"wait_frames", 3}}, Inspect("cow.json", paths)}));
    // The whole files are read, because the sounds are listed under "playing", beside "objects".
    const Json talking = Snapshot("talking.json"), cow = Snapshot("cow.json");
    EXPECT_EQ(talking["objects"]["Farmer"]["animator"]["state"], "Talk") << "the narration sets the farmer talking";
    EXPECT_EQ(talking["playing"], Json::array({"farmer"}));
    EXPECT_EQ(cow["objects"]["SoundText"]["text"], "Moo!");
    EXPECT_EQ(cow["playing"], Json::array({"moo"})) << "the animal's sound takes the narration channel";
}

TEST_F(ToolkitPagesScriptTest, TheTwoFriendsSpeakInTurnWithMovingMouthsAndFallSilentWhenThePageGoes) {
    const Json jaws = {"Ana/Jaw", "Ben/Jaw"};
    Json steps = Json::array({Inspect("rest.json", jaws)});
    // Samples both jaws each half second for 8 seconds: talk0.json about 0.5 s after the rest
    // sample, talk15.json about 8 s after it. rest.json must come first, since the later positions
    // are measured against it.
    for (int n = 0; n < 16; ++n) {
        steps.push_back({{"wait_seconds", 0.5}});
        steps.push_back(Inspect("talk" + std::to_string(n) + ".json", jaws));
    }
    steps.push_back({{"hide_page", true}});
    steps.push_back({{"wait_frames", 3}});
    steps.push_back(Inspect("gone.json", {"Ana"}));
    RunPage("conversation", "Conversation", steps);
    // The first half second at which each jaw stands away from where it rests.
    const Json rest = Objects("rest.json");
    // Takes the largest shift on a single axis, so the direction in which a jaw opens does not
    // matter: 0.004 along one axis counts as open, 0.0005 does not.
    const auto opened = [&](const Json& talk, const char* jaw) {
        double moved = 0;
        for (int axis = 0; axis < 3; ++axis)
            moved = std::max(moved, std::abs(talk[jaw]["position"][axis].get<double>() - rest[jaw]["position"][axis].get<double>()));
        return moved > 1e-3;
    };
    // -1 means not seen open. Both checks below are needed: if Ana stayed still and Ben moved in
    // sample 3, 3 > -1 would pass the second one alone. That one is strict, so two mouths first
    // seen open in the same sample fail.
    int anaFirst = -1, benFirst = -1;
    for (int n = 0; n < 16; ++n) {
        const Json talk = Objects("talk" + std::to_string(n) + ".json");
        if (anaFirst < 0 && opened(talk, "Ana/Jaw")) anaFirst = n;
        if (benFirst < 0 && opened(talk, "Ben/Jaw")) benFirst = n;
    }
    EXPECT_GE(anaFirst, 0) << "Ana's mouth moves";
    EXPECT_GT(benFirst, anaFirst) << "Ben answers after Ana";
    // Null, not an inactive object: once the page is hidden, Ana is no longer found in the scene.
    EXPECT_EQ(Objects("gone.json")["Ana"], nullptr);
}

TEST_F(ToolkitPagesScriptTest, ATriviaRoundAnsweredTrueThroughoutScoresTheTrueStatements) {
    Json steps = Json::parse(R"([{"tap_text": "Start"}])");
    steps.push_back(Inspect("first.json", {"Question", "ItemNumber", "Score"}));
    // Next is tapped after the fourth verdict too; that last tap brings up the final score.
    for (int question = 0; question < 4; ++question) {
        steps.push_back({{"tap_text", "True"}});
        steps.push_back(Inspect("answered" + std::to_string(question) + ".json", {"Verdict", "Explanation", "Next"}));
        steps.push_back({{"tap_text", "Next"}});
    }
    steps.push_back(Inspect("final.json", {"FinalScore", "ItemPanel"}));
    RunPage("trivia", "Trivia", steps);
    const Json first = Objects("first.json");
    EXPECT_EQ(first["ItemNumber"]["text"], "#1");
    EXPECT_EQ(first["Score"]["text"], "Score: 0/4");
    // rfind with position 0 can match at the very start alone, which makes this a prefix test.
    EXPECT_EQ(first["Question"]["text"].get<std::string>().rfind("True or False:\n", 0), 0u);
    int correct = 0;
    for (int question = 0; question < 4; ++question) {
        const Json answered = Objects("answered" + std::to_string(question) + ".json");
        correct += answered["Verdict"]["text"] == "Correct!";
        EXPECT_NE(answered["Explanation"]["text"], "");
        EXPECT_EQ(answered["Next"]["active"], true);
    }
    // Answering True throughout makes the number of right answers equal the number of true
    // statements, in whatever order they are asked.
    EXPECT_EQ(correct, 2) << "two of the four statements are true";
    const Json final = Objects("final.json");
    EXPECT_EQ(final["FinalScore"]["text"], "Your Score:\n2/4");
    EXPECT_EQ(final["ItemPanel"]["active"], false);
}

TEST_F(ToolkitPagesScriptTest, ATapOnTheFruitBasketTakesAFruitAndLeavesAVegetableWhereItIs) {
    const Json paths = {"ItemName", "Fruit", "Fruit_Mango", "Fruit_Banana", "Vegetable_Carrot", "Vegetable_Eggplant"};
    const auto [before, after] = BeforeAndAfterTap("sorting", "Sorting", paths, "Fruit");
    const std::string shown = before["ItemName"]["text"];
    // The test does not fix which item comes first, so it takes the expected result from the name
    // shown: Mango or Banana belongs in the tapped basket, Carrot does not.
    const bool fruit = shown == "Mango" || shown == "Banana";
    ASSERT_TRUE(fruit || shown == "Carrot") << "the last item of the list is never the first shown: " << shown;
    const Json& item = after[(fruit ? "Fruit_" : "Vegetable_") + shown];
    // Straight-line distance: offsets of 0.03, 0 and 0.02 give about 0.036, which is within the
    // 0.04 allowed around the basket below.
    const auto distance = [](const Json& a, const Json& b) {
        double sum = 0;
        for (int axis = 0; axis < 3; ++axis) sum += std::pow(a[axis].get<double>() - b[axis].get<double>(), 2);
        return std::sqrt(sum);
    };
    if (fruit) {
        EXPECT_LT(distance(item["position"], after["Fruit"]["position"]), 0.04) << "a right answer puts the fruit in its basket";
        EXPECT_NE(after["ItemName"]["text"], shown) << "and brings the next item";
    } else {
        EXPECT_LT(distance(item["position"], before["Vegetable_" + shown]["position"]), 1e-3) << "a wrong basket keeps the item";
        EXPECT_EQ(after["ItemName"]["text"], shown);
    }
}

TEST_F(ToolkitPagesScriptTest, TheShapeAskedForIsFoundByATapAndTheNextIsAsked) {
    const auto [before, after] = BeforeAndAfterTap("find-shapes", "FindShapes", {"Prompt", "Circle/Found"}, "Circle");
    const std::string asked = before["Prompt"]["text"];
    ASSERT_EQ(asked.rfind("Find the ", 0), 0u) << asked;
    // The tap goes to the circle whatever the prompt asks, and this flag says whether that was
    // right. If it was, the circle's mark shows and the prompt changes; if another shape was asked
    // for, the mark stays hidden and the prompt stays the same.
    const bool circleAsked = asked == "Find the circle";
    EXPECT_EQ(after["Circle/Found"]["active"], circleAsked);
    EXPECT_EQ(after["Prompt"]["text"] != asked, circleAsked) << "only a right tap moves on";
}

}  // namespace
