// One experience opened on its own with --experience: it stands on its page and
// answers taps as in a scanned book.
#include <gtest/gtest.h>

#include "ScriptFixture.h"

namespace {

using PreviewScriptTest = ScriptFixture;
using Json = nlohmann::ordered_json;

TEST_F(PreviewScriptTest, AScenePageOpensOnItsPageAndATapSwitchesToItsScene) {
    const std::string page = std::string(PAGELUME_DEMO_SOURCE) + "/books/demo-lessons/experiences/shape-boxes/scenes/ShapeBoxes.json";
    const std::string inspected = (root / "inspect.json").string();
    const Json steps = Json::parse(R"([
        {"wait_placed": true, "timeout": 60},
        {"tap_path": "box2"},
        {"wait_frames": 5},
        {"inspect": ")" + inspected + R"(", "paths": ["scene1", "scene2", "scene3"]},
        {"hide_page": true},
        {"wait_frames": 5},
        {"snapshot": ")" + (root / "hidden.json").string() + R"("},
        {"quit": true}])");
    ASSERT_EQ(RunScript("http://127.0.0.1:9/", steps, {"--experience", page}), 0) << output;
    const Json objects = Snapshot("inspect.json")["objects"];
    EXPECT_EQ(objects["scene1"]["active"], false);
    EXPECT_EQ(objects["scene2"]["active"], true) << "only the tapped box's scene shows";
    EXPECT_EQ(objects["scene3"]["active"], false);
    const Json hidden = Snapshot("hidden.json")["ar"];
    EXPECT_EQ(hidden["title"], "") << "the page taken away: its experience goes";
}

TEST_F(PreviewScriptTest, TheBeatingHeartTellsItsStoryAndATapTellsItAgain) {
    const std::string page = std::string(PAGELUME_DEMO_SOURCE) + "/books/demo-lessons/experiences/beating-heart/scenes/BeatingHeart.json";
    const Json steps = Json::parse(R"([
        {"wait_placed": true, "timeout": 60},
        {"wait_seconds": 3},
        {"inspect": ")" + (root / "told.json").string() + R"(", "paths": ["BeatingHeart/Heart"]},
        {"tap_path": "Heart"},
        {"wait_frames": 3},
        {"inspect": ")" + (root / "tapped.json").string() + R"(", "paths": ["BeatingHeart/Heart"]},
        {"quit": true}])");
    ASSERT_EQ(RunScript("http://127.0.0.1:9/", steps, {"--experience", page}), 0) << output;
    const Json told = Snapshot("told.json")["objects"]["BeatingHeart/Heart"];
    EXPECT_EQ(told["animator"]["triggers"], Json::array({"Play"})) << "the narration starts the story";
    EXPECT_NE(told["localScale"][0], 1.0) << "the heart beats";
    EXPECT_EQ(Snapshot("tapped.json")["objects"]["BeatingHeart/Heart"]["animator"]["state"], "Tell");
}

TEST_F(PreviewScriptTest, TheSungkaBoardIsLaidOutAndATapOnAHouseTakesItsPebbles) {
    const std::string page = std::string(PAGELUME_DEMO_SOURCE) + "/books/demo-lessons/experiences/sungka/scenes/Sungka.json";
    Json paths = Json::array({"MoveLog"});
    for (int n = 1; n <= 14; ++n) paths.push_back("count-house" + std::to_string(n));
    const auto inspect = [&](const char* file) { return Json{{"inspect", (root / file).string()}, {"paths", paths}}; };
    Json steps = Json::parse(R"([{"wait_placed": true, "timeout": 60}, {"wait_seconds": 6}])");
    steps.push_back(inspect("laid-out.json"));
    steps.push_back(Json{{"tap_path", "house1"}});
    steps.push_back(Json{{"wait_frames", 5}});
    steps.push_back(inspect("tapped.json"));
    steps.push_back(Json{{"quit", true}});
    ASSERT_EQ(RunScript("http://127.0.0.1:9/", steps, {"--experience", page}), 0) << output;
    const Json laidOut = Snapshot("laid-out.json")["objects"], tapped = Snapshot("tapped.json")["objects"];
    EXPECT_EQ(laidOut["MoveLog"]["text"], "Please tap a small allied pit (called a house) to start.");
    for (int n = 1; n <= 14; ++n) EXPECT_EQ(laidOut["count-house" + std::to_string(n)]["text"], "7") << "house " << n;
    EXPECT_EQ(tapped["count-house1"]["text"], "0") << "the tapped house's pebbles are in the hand";
    EXPECT_EQ(tapped["MoveLog"]["text"], "Simultaneous first turn ongoing...");
}

TEST_F(PreviewScriptTest, ANoteButtonOfTheMusicScaleSingsItsNoteAndShowsItsHandSign) {
    const std::string page = std::string(PAGELUME_DEMO_SOURCE) + "/books/demo-music/experiences/scale/scenes/MusicScale.json";
    const std::string paths = R"(["HandSigns/SignDo", "HandSigns/SignMi"])";
    const Json steps = Json::parse(R"([
        {"wait_placed": true, "timeout": 60},
        {"inspect": ")" + (root / "before.json").string() + R"(", "paths": )" + paths + R"(},
        {"tap_path": "NoteButtons/Mi"},
        {"wait_frames": 3},
        {"inspect": ")" + (root / "pressed.json").string() + R"(", "paths": )" + paths + R"(},
        {"quit": true}])");
    ASSERT_EQ(RunScript("http://127.0.0.1:9/", steps, {"--experience", page}), 0) << output;
    const Json before = Snapshot("before.json"), pressed = Snapshot("pressed.json");
    EXPECT_EQ(before["narration"], nullptr);
    EXPECT_EQ(before["objects"]["HandSigns/SignDo"]["active"], true);
    EXPECT_EQ(pressed["narration"], "mi") << "the note plays on the narration channel";
    EXPECT_EQ(pressed["objects"]["HandSigns/SignMi"]["active"], true);
    EXPECT_EQ(pressed["objects"]["HandSigns/SignDo"]["active"], false) << "one hand sign at a time";
}

TEST_F(PreviewScriptTest, ALanguageButtonShowsAndSaysItsGoodMorning) {
    const std::string page = std::string(PAGELUME_DEMO_SOURCE) + "/books/demo-music/experiences/dialects/scenes/Greetings.json";
    const std::string paths = R"(["Message", "Bubble"])";
    const Json steps = Json::parse(R"([
        {"wait_placed": true, "timeout": 60},
        {"wait_seconds": 5},
        {"inspect": ")" + (root / "before.json").string() + R"(", "paths": )" + paths + R"(},
        {"tap_path": "LanguageButtons/Waray"},
        {"wait_frames": 3},
        {"inspect": ")" + (root / "pressed.json").string() + R"(", "paths": )" + paths + R"(},
        {"quit": true}])");
    ASSERT_EQ(RunScript("http://127.0.0.1:9/", steps, {"--experience", page}), 0) << output;
    const Json before = Snapshot("before.json"), pressed = Snapshot("pressed.json");
    EXPECT_EQ(before["objects"]["Message"]["text"], "Magandang\nUmaga!");
    EXPECT_EQ(pressed["objects"]["Message"]["text"], "Maupay\nnga aga!");
    EXPECT_EQ(pressed["narration"], "greet-waray");
    EXPECT_EQ(pressed["objects"]["Bubble"]["animator"]["triggers"], Json::array({"pop"}));
}

TEST_F(PreviewScriptTest, AnExperienceThatDoesNotBuildIsRefusedWithTheReason) {
    const std::filesystem::path scene = root / "broken" / "scenes" / "Broken.json";
    std::filesystem::create_directories(scene.parent_path());
    std::ofstream(scene) << R"({"objects": [{"name": "Broken", "components": [{"type": "PrefabUnloader"},
        {"type": "SpriteRenderer", "fields": {"sprite": {"asset": "missing", "type": "Sprite"}}}]}]})";
    EXPECT_NE(RunScript("http://127.0.0.1:9/", Json::parse(R"([{"wait_seconds": 1}])"), {"--experience", scene.string()}), 0);
    EXPECT_NE(output.find("the experience does not build"), std::string::npos) << output;
}

}  // namespace
