// The games book's pages opened on their own with --experience: each stands on its
// page, the frog eats the fly a tap calls, and the baby animals are dragged to their
// parents until the game is won.
#include <gtest/gtest.h>

#include "ScriptFixture.h"

namespace {

using GamesBookScriptTest = ScriptFixture;
using Json = nlohmann::ordered_json;

std::string Scene(const std::string& experience, const std::string& scene) {
    return std::string(PAGELUME_DEMO_SOURCE) + "/books/demo-games/experiences/" + experience + "/scenes/" + scene + ".json";
}

TEST_F(GamesBookScriptTest, EveryPageOpensOnItsPageWithItsGame) {
    const struct {
        const char *experience, *scene, *path;
    } pages[] = {{"frog", "Frog", "FrogPond/Frog"},           {"baby-animals", "BabyAnimals", "BabyAnimals/lion"},
                 {"rope", "Rope", "SwingingRope/Rope"},       {"traffic-light", "TrafficLight", "Crossing/Cars"},
                 {"telephone", "Telephone", "Telephone/Handset"}};
    for (const auto& page : pages) {
        const Json steps = {Json{{"wait_placed", true}, {"timeout", 60}}, Json{{"wait_frames", 5}},
                            Json{{"inspect", (root / "page.json").string()}, {"paths", {page.path}}}, Json{{"quit", true}}};
        ASSERT_EQ(RunScript("http://127.0.0.1:9/", steps, {"--experience", Scene(page.experience, page.scene)}), 0) << output;
        EXPECT_EQ(Snapshot("page.json")["objects"][page.path]["active"], true) << page.experience;
    }
}

TEST_F(GamesBookScriptTest, ATapOnThePondCallsAFlyThatTheFrogTurnsToAndEats) {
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
    EXPECT_FALSE(fed["Frog"]["animator"]["triggers"].empty()) << "the frog snapped at the fly";
    EXPECT_EQ(fed["Fly"]["active"], false) << "and ate it";
    EXPECT_EQ(fed["Frog"]["animator"]["state"], "Idle");
}

TEST_F(GamesBookScriptTest, DraggingEveryBabyToItsParentWinsTheGame) {
    Json steps = Json::parse(R"([{"wait_placed": true, "timeout": 60}])");
    const std::string dragged = (root / "dragged.json").string();
    steps.push_back(Json{{"drag_path", "childLion"}, {"to_path", "horse"}});
    steps.push_back(Json{{"wait_seconds", 0.5}});
    steps.push_back(Json{{"inspect", dragged}, {"paths", {"Instruction", "childLion"}}});
    for (const char* parent : {"lion", "horse", "chicken", "turkey"}) {
        const std::string baby = std::string("child") + char(std::toupper(parent[0])) + (parent + 1);
        steps.push_back(Json{{"drag_path", baby}, {"to_path", parent}});
        steps.push_back(Json{{"wait_seconds", 0.5}});
    }
    steps.push_back(Json{{"inspect", (root / "won.json").string()}, {"paths", {"Instruction", "childLion", "lion"}}});
    steps.push_back(Json{{"quit", true}});
    ASSERT_EQ(RunScript("http://127.0.0.1:9/", steps, {"--experience", Scene("baby-animals", "BabyAnimals")}), 0) << output;

    const Json wrong = Snapshot("dragged.json")["objects"];
    EXPECT_EQ(wrong["Instruction"]["text"], "Drag the baby animals to their respective parents.");
    EXPECT_EQ(wrong["childLion"]["active"], true) << "the wrong parent sends the lion cub back";
    const Json won = Snapshot("won.json")["objects"];
    EXPECT_EQ(won["Instruction"]["text"], "GREAT JOB!");
    EXPECT_EQ(won["childLion"]["active"], false);
    EXPECT_EQ(won["lion"]["animator"]["triggers"], Json::array({"correct"}));
}

}  // namespace
