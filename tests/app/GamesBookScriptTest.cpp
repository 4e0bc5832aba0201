// The games book's pages opened on their own with --experience: each stands on its
// page, the frog eats the fly a tap calls, the baby animals are dragged to their
// parents and the leaves to their pile until the game is won, a tap throws the
// slipper at the can, and water and sunlight grow the plant.
#include <gtest/gtest.h>

#include <cmath>

#include "ScriptFixture.h"

namespace {

using GamesBookScriptTest = ScriptFixture;
using Json = nlohmann::ordered_json;

// Fixes the book to demo-games, so a test names only the experience and the scene for
// --experience.
std::string Scene(const std::string& experience, const std::string& scene) {
    return DemoScene("demo-games", experience, scene);
}

TEST_F(GamesBookScriptTest, EveryPageOpensOnItsPageWithItsGame) {
    // Each row gives an experience, its scene and the path of one object that must be active once
    // the page is placed.
    const struct {
        const char *experience, *scene, *path;
    } pages[] = {{"frog", "Frog", "FrogPond/Frog"},           {"baby-animals", "BabyAnimals", "BabyAnimals/lion"},
                 {"rope", "Rope", "SwingingRope/Rope"},       {"traffic-light", "TrafficLight", "Crossing/Cars"},
                 {"telephone", "Telephone", "Telephone/Handset"}, {"leaves", "LeafSweep", "LeafSweep/Pile"},
                 {"slippers", "Slippers", "SlipperThrow/Can"},  {"plant", "GrowPlant", "PlantGarden/Plant"}};
    for (const auto& page : pages) {
        // The JSON library turns a list of string-keyed pairs into an object. Naming Json for each
        // step keeps the steps as separate objects inside one array.
        const Json steps = {Json{{"wait_placed", true}, {"timeout", 60}}, Json{{"wait_frames", 5}},
                            Json{{"inspect", (root / "page.json").string()}, {"paths", {page.path}}}, Json{{"quit", true}}};
        // ASSERT stops the test here because page.json is reused: after a failed run, the next
        // line could read the snapshot of the page before.
        ASSERT_EQ(RunScript("http://127.0.0.1:9/", steps, {"--experience", Scene(page.experience, page.scene)}), 0) << output;
        EXPECT_EQ(Snapshot("page.json")["objects"][page.path]["active"], true) << page.experience;
    }
}

TEST_F(GamesBookScriptTest, ATapOnThePondCallsAFlyThatTheFrogTurnsToAndEats) {
    // The raw string is closed and reopened around each path, and the joined text is parsed as one
    // array. The paths go in unescaped, so they must not contain a quote or a backslash. The scene
    // is looked at twice: one second after the tap, while the frog is still turning, and 30
    // seconds later, when the meal has to be over.
    const Json steps = Json::parse(R"([
        {"wait_placed": true, "timeout": 60},
        {"tap_path": "Pond"},
        {"wait_seconds": 1},
        {"inspect": ")" + (root / "called.json").string() + R"(", "paths": ["Frog", "Fly"]},
        {"wait_seconds": 30},
        {"inspect": ")" + (root / "fed.json").string() + R"(", "paths": ["Frog", "Fly"]},
        {"quit": true}])");
    ASSERT_EQ(RunScript("http://127.0.0.1:9/", steps, {"--experience", Scene("frog", "Frog")}), 0) << output;
    // "Fly" is the first shown fly, else the hidden template.
    const Json called = Snapshot("called.json")["objects"], fed = Snapshot("fed.json")["objects"];
    EXPECT_EQ(called["Fly"]["active"], true) << "the tap calls a fly";
    EXPECT_EQ(called["Frog"]["animator"]["state"], "Walk") << "the frog turns to find it";
    // Any recorded trigger counts: the test does not fix which one, or how many.
    EXPECT_FALSE(fed["Frog"]["animator"]["triggers"].empty()) << "the frog snapped at the fly";
    EXPECT_EQ(fed["Fly"]["active"], false) << "and ate it";
    EXPECT_EQ(fed["Frog"]["animator"]["state"], "Idle");
}

TEST_F(GamesBookScriptTest, DraggingEveryBabyToItsParentWinsTheGame) {
    Json steps = Json::parse(R"([{"wait_placed": true, "timeout": 60}])");
    const std::string dragged = (root / "dragged.json").string();
    // The first drag is wrong on purpose, and its result is recorded before the right drags begin.
    // The lion cub is dragged again in the loop, so the win also shows that a wrong try can be put
    // right.
    steps.push_back(Json{{"drag_path", "childLion"}, {"to_path", "horse"}});
    steps.push_back(Json{{"wait_seconds", 0.5}});
    steps.push_back(Json{{"inspect", dragged}, {"paths", {"Instruction", "childLion"}}});
    for (const char* parent : {"lion", "horse", "chicken", "turkey"}) {
        // Raises the first letter and appends the rest: "lion" gives "child", then 'L', then
        // "ion", which is "childLion".
        const std::string baby = std::string("child") + char(std::toupper(parent[0])) + (parent + 1);
        steps.push_back(Json{{"drag_path", baby}, {"to_path", parent}});
        steps.push_back(Json{{"wait_seconds", 0.5}});
    }
    steps.push_back(Json{{"inspect", (root / "won.json").string()}, {"paths", {"Instruction", "childLion", "lion"}}});
    steps.push_back(Json{{"quit", true}});
    ASSERT_EQ(RunScript("http://127.0.0.1:9/", steps, {"--experience", Scene("baby-animals", "BabyAnimals")}), 0) << output;

    const Json wrong = Snapshot("dragged.json")["objects"];
    // The unchanged instruction shows that the wrong drop did not count as a win.
    EXPECT_EQ(wrong["Instruction"]["text"], "Drag the baby animals to their respective parents.");
    EXPECT_EQ(wrong["childLion"]["active"], true) << "the wrong parent sends the lion cub back";
    const Json won = Snapshot("won.json")["objects"];
    EXPECT_EQ(won["Instruction"]["text"], "GREAT JOB!");
    EXPECT_EQ(won["childLion"]["active"], false);
    // The whole list is compared, so a second trigger on the lion would fail too. The earlier
    // wrong drop went to the horse and leaves nothing here.
    EXPECT_EQ(won["lion"]["animator"]["triggers"], Json::array({"correct"}));
}

TEST_F(GamesBookScriptTest, SweepingEveryLeafOntoThePileClearsTheYard) {
    Json steps = Json::parse(R"([{"wait_placed": true, "timeout": 60}])");
    // The first leaf is swept alone and inspected, so the growth from one leaf can be measured
    // before the other seven follow and the pile is cleared.
    steps.push_back(Json{{"drag_path", "Leaf1"}, {"to_path", "Pile"}});
    steps.push_back(Json{{"wait_seconds", 0.5}});
    steps.push_back(Json{{"inspect", (root / "one.json").string()}, {"paths", {"Leaf1", "Pile"}}});
    for (int leaf = 2; leaf <= 8; ++leaf) {
        steps.push_back(Json{{"drag_path", "Leaf" + std::to_string(leaf)}, {"to_path", "Pile"}});
        steps.push_back(Json{{"wait_seconds", 0.5}});
    }
    steps.push_back(Json{{"inspect", (root / "swept.json").string()}, {"paths", {"Leaf8", "Pile", "Direction", "Sweeper", "Broom"}}});
    steps.push_back(Json{{"quit", true}});
    ASSERT_EQ(RunScript("http://127.0.0.1:9/", steps, {"--experience", Scene("leaves", "LeafSweep")}), 0) << output;

    const Json one = Snapshot("one.json")["objects"];
    EXPECT_EQ(one["Leaf1"]["active"], false) << "a leaf on the pile is swept away";
    // Index 1 is the y scale. One leaf of the eight is 0.125, so the expected value is 0.003375 +
    // 0.035 = 0.038375, within 0.00001.
    EXPECT_NEAR(one["Pile"]["localScale"][1].get<double>(), 0.125 * 0.027 + 0.035, 1e-5) << "and the pile grows";
    const Json swept = Snapshot("swept.json")["objects"];
    EXPECT_EQ(swept["Leaf8"]["active"], false);
    // The pile was still being measured after one leaf; after the eighth, both it and the
    // direction must be hidden.
    EXPECT_EQ(swept["Pile"]["active"], false);
    EXPECT_EQ(swept["Direction"]["active"], false);
    for (const char* cheering : {"Sweeper", "Broom"}) EXPECT_EQ(swept[cheering]["animator"]["triggers"], Json::array({"play"})) << cheering;
}

TEST_F(GamesBookScriptTest, ATapThrowsTheSlipperAtTheCanAndBothComeBack) {
    // Three snapshots frame the throw: one before the tap, one half a second after it while things
    // are moving, and one three seconds later. The waits are part of the test, since a later
    // second snapshot could miss the flight.
    const Json steps = Json::parse(R"([
        {"wait_placed": true, "timeout": 60},
        {"wait_seconds": 2},
        {"inspect": ")" + (root / "before.json").string() + R"(", "paths": ["Can", "Slipper"]},
        {"tap_path": "Can"},
        {"wait_seconds": 0.5},
        {"inspect": ")" + (root / "thrown.json").string() + R"(", "paths": ["Can", "Slipper"]},
        {"wait_seconds": 3},
        {"inspect": ")" + (root / "back.json").string() + R"(", "paths": ["Can", "Slipper"]},
        {"quit": true}])");
    ASSERT_EQ(RunScript("http://127.0.0.1:9/", steps, {"--experience", Scene("slippers", "Slippers")}), 0) << output;
    const Json before = Snapshot("before.json")["objects"], thrown = Snapshot("thrown.json")["objects"],
               back = Snapshot("back.json")["objects"];
    // Adds up the absolute change on each axis, which is not the straight-line distance: a move of
    // 0.03, 0.04 and 0 gives 0.07, not 0.05. The sum is never smaller than the distance, so an
    // upper limit on it also limits the distance.
    const auto moved = [](const Json& from, const Json& to) {
        double sum = 0;
        for (int axis = 0; axis < 3; ++axis) sum += std::abs(to["position"][axis].get<double>() - from["position"][axis].get<double>());
        return sum;
    };
    EXPECT_GT(moved(before["Slipper"], thrown["Slipper"]), 0.05) << "the slipper flies off";
    EXPECT_GT(moved(before["Can"], thrown["Can"]), 0.005) << "and knocks the can";
    // The can must return to within 0.0001, while the slipper is allowed up to 0.05 because it
    // keeps hovering. That is the same limit it had to exceed in flight, so the two states cannot
    // be confused.
    EXPECT_LT(moved(before["Can"], back["Can"]), 1e-4) << "the can stands at its start again";
    EXPECT_LT(moved(before["Slipper"], back["Slipper"]), 0.05) << "the slipper hovers about its start";
}

TEST_F(GamesBookScriptTest, WaterAndSunlightGrowThePlantAndTheButtonsComeBack) {
    // Both buttons are tapped before the first wait. The first snapshot has to fall while the
    // buttons are hidden and the second after they return, so changing either wait can fail the
    // test even if the game behaves the same.
    const Json steps = Json::parse(R"([
        {"wait_placed": true, "timeout": 60},
        {"tap_path": "WaterButton"},
        {"tap_path": "SunButton"},
        {"wait_seconds": 2.5},
        {"inspect": ")" + (root / "grown.json").string() + R"(", "paths": ["Plant", "Sun", "Buttons"]},
        {"wait_seconds": 2},
        {"inspect": ")" + (root / "again.json").string() + R"(", "paths": ["Plant", "Buttons", "EndPanel"]},
        {"quit": true}])");
    ASSERT_EQ(RunScript("http://127.0.0.1:9/", steps, {"--experience", Scene("plant", "GrowPlant")}), 0) << output;
    const Json grown = Snapshot("grown.json")["objects"], again = Snapshot("again.json")["objects"];
    EXPECT_EQ(grown["Plant"]["animator"]["state"], "Sprout") << "water and sunlight grow the plant a level";
    // Exactly one "play" is expected, so a sun that was triggered twice by the single tap would
    // fail.
    EXPECT_EQ(grown["Sun"]["animator"]["triggers"], Json::array({"play"})) << "the sun shone";
    EXPECT_EQ(grown["Buttons"]["active"], false);
    EXPECT_EQ(again["Buttons"]["active"], true) << "the next round is offered";
    // One round must not end the game, so the end panel is still hidden when the buttons return.
    EXPECT_EQ(again["EndPanel"]["active"], false);
}

}  // namespace
