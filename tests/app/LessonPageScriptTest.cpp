// A lesson page as a learner meets it, in the real app against the serve command:
// download the lesson book, scan its first page, tap a box, read what the page shows.
#include <gtest/gtest.h>

#include "ScriptFixture.h"

namespace {

using LessonPageScriptTest = ScriptFixture;
using Json = nlohmann::ordered_json;

TEST_F(LessonPageScriptTest, TappingABoxOnAScannedPageShowsOnlyItsScene) {
    ServeProcess serve(PAGELUME_DEMO_SERVER);
    ASSERT_FALSE(serve.url().empty());
    // Full paths, because the app writes its reports there itself; Snapshot below takes just the
    // file name.
    const std::string before = (root / "before.json").string(), after = (root / "after.json").string();
    const std::string paths = R"(["scene1", "scene2", "scene3", "box2"])";
    // The raw string is closed and reopened around each spliced value, so paths goes in as a JSON
    // array and not as a quoted string. The page must be placed before the first inspect and the
    // tap, and two frames pass before the second inspect so that it can see what the tap did.
    const Json steps = Then(StartScanningSteps("Tap and Learn"), Json::parse(R"([
        {"show_page": "demo_les_boxes", "coverage": 0.5},
        {"wait_placed": true},
        {"inspect": ")" + before + R"(", "paths": )" + paths + R"(},
        {"tap_path": "box2"},
        {"wait_frames": 2},
        {"inspect": ")" + after + R"(", "paths": )" + paths + R"(},
        {"quit": true}])"));
    ASSERT_EQ(RunScript(serve.url(), steps, {"--camera", "synthetic"}), 0) << output;

    // Joins the names of the active scenes with spaces, so one comparison covers all three: with
    // scene1 and scene2 both on it gives "scene1 scene2", which matches neither expected value.
    const auto shown = [](const Json& inspected) {
        std::string names;
        for (const char* scene : {"scene1", "scene2", "scene3"})
            if (inspected["objects"][scene]["active"] == true) names += std::string(names.empty() ? "" : " ") + scene;
        return names;
    };
    const Json first = Snapshot("before.json"), second = Snapshot("after.json");
    EXPECT_EQ(shown(first), "scene1");
    EXPECT_EQ(shown(second), "scene2") << "only the tapped box's scene";
    EXPECT_EQ(second["objects"]["scene2"]["text"], nullptr) << "a scene without a label of its own";
}

TEST_F(LessonPageScriptTest, TappingTheSwitchOfAScannedCircuitLightsItsBulb) {
    ServeProcess serve(PAGELUME_DEMO_SERVER);
    ASSERT_FALSE(serve.url().empty());
    const std::string before = (root / "open.json").string(), after = (root / "closed.json").string();
    const std::string paths = R"(["Bulb", "HookSwitch"])";
    // This script waits 1.5 seconds after the tap, not a few frames, so the bulb and the playing
    // list are read well after the switch was touched.
    const Json steps = Then(StartScanningSteps("Circuits and Magnets"), Json::parse(R"([
        {"show_page": "demo_cir_circuit", "coverage": 0.5},
        {"wait_placed": true},
        {"inspect": ")" + before + R"(", "paths": )" + paths + R"(},
        {"tap_path": "HookSwitch"},
        {"wait_seconds": 1.5},
        {"inspect": ")" + after + R"(", "paths": )" + paths + R"(},
        {"quit": true}])"));
    ASSERT_EQ(RunScript(serve.url(), steps, {"--camera", "synthetic"}), 0) << output;

    const Json open = Snapshot("open.json"), closed = Snapshot("closed.json");
    EXPECT_EQ(open["objects"]["Bulb"]["material"], "BulbOff");
    EXPECT_EQ(closed["objects"]["Bulb"]["material"], "BulbOn") << "the switch shut, the bulb lights";
    // The whole array is compared, so a second entry beside this one would fail too.
    EXPECT_EQ(closed["playing"], Json::array({"ClosedCircuit"}));
}

}  // namespace
