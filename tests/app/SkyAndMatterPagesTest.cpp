// The "Sky and Matter" book's pages opened on their own with --experience: each
// stands on its page and runs as in a scanned book.
#include <gtest/gtest.h>

#include "ScriptFixture.h"

namespace {

using SkyAndMatterPagesTest = ScriptFixture;
using Json = nlohmann::ordered_json;

std::string Scene(const std::string& experience, const std::string& scene) {
    return DemoScene("demo-matter", experience, scene);
}

TEST_F(SkyAndMatterPagesTest, TheMoonGoesRoundAndItsPhaseIsNamed) {
    const Json steps = Json::parse(R"([
        {"wait_placed": true, "timeout": 60},
        {"wait_seconds": 1},
        {"inspect": ")" + (root / "moon.json").string() + R"(", "paths": ["PhaseLabel", "DescLabel", "PhaseCam"]},
        {"quit": true}])");
    // No server is started for this run: the scene is read from the staged file named by
    // --experience, so the address given here serves no content.
    ASSERT_EQ(RunScript("http://127.0.0.1:9/", steps, {"--experience", Scene("moon-phases", "MoonPhases")}), 0) << output;
    const Json objects = Snapshot("moon.json")["objects"];
    // A phase name with the word Moon in it passes, such as "Full Moon"; the check is not tied to
    // the phase reached after one second.
    EXPECT_NE(objects["PhaseLabel"]["text"].get<std::string>().find("Moon"), std::string::npos) << objects.dump();
    EXPECT_NE(objects["DescLabel"]["text"], "");
    EXPECT_EQ(objects["PhaseCam"]["active"], true);
}

TEST_F(SkyAndMatterPagesTest, TheSeasonsOfBothHalvesAreOpposite) {
    const Json steps = Json::parse(R"([
        {"wait_placed": true, "timeout": 60},
        {"wait_seconds": 1},
        {"inspect": ")" + (root / "seasons.json").string() + R"(", "paths": ["NLabel", "SLabel"]},
        {"quit": true}])");
    ASSERT_EQ(RunScript("http://127.0.0.1:9/", steps, {"--experience", Scene("seasons", "Seasons")}), 0) << output;
    const Json objects = Snapshot("seasons.json")["objects"];
    const std::string north = objects["NLabel"]["text"], south = objects["SLabel"]["text"];
    EXPECT_TRUE(north.starts_with("Current Season: ")) << north;
    // Just the pair of summer and winter is tested: "Current Season: Summer" in the north requires
    // Winter in the south, and with another northern season, Winter in the south fails the test.
    const bool northSummer = north.find("Summer") != std::string::npos;
    EXPECT_EQ(south.find("Winter") != std::string::npos, northSummer) << north << " / " << south;
}

TEST_F(SkyAndMatterPagesTest, ATapTurnsTheDayIntoNight) {
    // The objects are read five frames after the tap, so the whole change has to show by then.
    const Json steps = Json::parse(R"([
        {"wait_placed": true, "timeout": 60},
        {"tap_path": "Sun"},
        {"wait_frames": 5},
        {"inspect": ")" + (root / "sky.json").string() + R"(", "paths": ["Sky", "Sun", "Moon", "NightLabel"]},
        {"quit": true}])");
    ASSERT_EQ(RunScript("http://127.0.0.1:9/", steps, {"--experience", Scene("day-night-sky", "DayNightSky")}), 0) << output;
    const Json objects = Snapshot("sky.json")["objects"];
    EXPECT_EQ(objects["Sky"]["animator"]["state"], "Night");
    // A hidden object is still found by its path: it is reported with "active" false, not as null.
    EXPECT_EQ(objects["Sun"]["active"], false);
    EXPECT_EQ(objects["Moon"]["active"], true);
    EXPECT_EQ(objects["NightLabel"]["text"], "Night");
    EXPECT_EQ(objects["NightLabel"]["active"], true);
}

TEST_F(SkyAndMatterPagesTest, ATapMeltsTheIceIntoWater) {
    // StateText is inspected on both sides of the tap, into two files, so that the second look
    // does not replace the first. The 3.5 seconds pass on the app's virtual clock.
    const Json steps = Json::parse(R"([
        {"wait_placed": true, "timeout": 60},
        {"inspect": ")" + (root / "ice.json").string() + R"(", "paths": ["StateText"]},
        {"tap_path": "Ice"},
        {"wait_seconds": 3.5},
        {"inspect": ")" + (root / "water.json").string() + R"(", "paths": ["StateText", "Water"]},
        {"quit": true}])");
    ASSERT_EQ(RunScript("http://127.0.0.1:9/", steps, {"--experience", Scene("states-of-water", "StatesOfWater")}), 0) << output;
    EXPECT_EQ(Snapshot("ice.json")["objects"]["StateText"]["text"], "Current State: Solid (Ice)");
    const Json water = Snapshot("water.json")["objects"];
    EXPECT_EQ(water["StateText"]["text"], "Current State: Liquid (Water)");
    // The label already says Liquid while the animator of Water is still in its Melting state, so
    // the two are checked separately.
    EXPECT_EQ(water["Water"]["animator"]["state"], "Melting");
}

}  // namespace
