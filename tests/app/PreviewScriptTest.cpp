// One experience opened on its own with --experience: it stands on its page and
// answers taps as in a scanned book.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

#include "ScriptFixture.h"
#include "platform/engine/assets/AssetBundleWriter.h"

namespace {

using PreviewScriptTest = ScriptFixture;
using Json = nlohmann::ordered_json;

TEST_F(PreviewScriptTest, AScenePageOpensOnItsPageAndATapSwitchesToItsScene) {
    const std::string page = std::string(PAGELUME_DEMO_SOURCE) + "/books/demo-lessons/experiences/shape-boxes/scenes/ShapeBoxes.json";
    const std::string inspected = (root / "inspect.json").string();
    // The inspect step comes before hide_page, because the scenes can be read only while the page
    // still shows. The last step before quitting takes a snapshot instead, which needs no object
    // paths and holds the "ar" part checked at the end.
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
    // All three scenes are checked, so a tap that switched scene2 on without switching scene1 off
    // would fail.
    EXPECT_EQ(objects["scene1"]["active"], false);
    EXPECT_EQ(objects["scene2"]["active"], true) << "only the tapped box's scene shows";
    EXPECT_EQ(objects["scene3"]["active"], false);
    const Json hidden = Snapshot("hidden.json")["ar"];
    EXPECT_EQ(hidden["title"], "") << "the page taken away: its experience goes";
}

TEST_F(PreviewScriptTest, TheBeatingHeartTellsItsStoryAndATapTellsItAgain) {
    const std::string page = std::string(PAGELUME_DEMO_SOURCE) + "/books/demo-lessons/experiences/beating-heart/scenes/BeatingHeart.json";
    // The first report is taken three seconds in, with no tap yet, so what it shows was started by
    // the page itself. The second follows the tap by only three frames, to catch the story near
    // its beginning.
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
    // The list must hold "Play" and nothing else, so a story triggered twice or by another name
    // fails.
    EXPECT_EQ(told["animator"]["triggers"], Json::array({"Play"})) << "the narration starts the story";
    // A single sample is enough because a heart at rest would keep a scale of exactly 1.
    EXPECT_NE(told["localScale"][0], 1.0) << "the heart beats";
    EXPECT_EQ(Snapshot("tapped.json")["objects"]["BeatingHeart/Heart"]["animator"]["state"], "Tell");
}

TEST_F(PreviewScriptTest, TheSungkaBoardIsLaidOutAndATapOnAHouseTakesItsPebbles) {
    const std::string page = std::string(PAGELUME_DEMO_SOURCE) + "/books/demo-lessons/experiences/sungka/scenes/Sungka.json";
    // Both reports ask for the same fifteen objects: the message line and the counters of houses 1
    // to 14. The names built here have to match the ones looked up in the checks below.
    Json paths = Json::array({"MoveLog"});
    for (int n = 1; n <= 14; ++n) paths.push_back("count-house" + std::to_string(n));
    const auto inspect = [&](const char* file) { return Json{{"inspect", (root / file).string()}, {"paths", paths}}; };
    // The six seconds let the board finish laying out its pebbles before the first report; taken
    // sooner, the counters could still be short of 7.
    Json steps = Json::parse(R"([{"wait_placed": true, "timeout": 60}, {"wait_seconds": 6}])");
    steps.push_back(inspect("laid-out.json"));
    steps.push_back(Json{{"tap_path", "house1"}});
    steps.push_back(Json{{"wait_frames", 5}});
    steps.push_back(inspect("tapped.json"));
    steps.push_back(Json{{"quit", true}});
    ASSERT_EQ(RunScript("http://127.0.0.1:9/", steps, {"--experience", page}), 0) << output;
    const Json laidOut = Snapshot("laid-out.json")["objects"], tapped = Snapshot("tapped.json")["objects"];
    EXPECT_EQ(laidOut["MoveLog"]["text"], "Please tap a small allied pit (called a house) to start.");
    // The counters are labels, so they are compared as text: "7", not the number 7. Fourteen
    // houses of 7 make 98 pebbles in all.
    for (int n = 1; n <= 14; ++n) EXPECT_EQ(laidOut["count-house" + std::to_string(n)]["text"], "7") << "house " << n;
    // Only house 1 is checked after the tap, since the turn is already running and other counters
    // may be changing.
    EXPECT_EQ(tapped["count-house1"]["text"], "0") << "the tapped house's pebbles are in the hand";
    EXPECT_EQ(tapped["MoveLog"]["text"], "Simultaneous first turn ongoing...");
}

TEST_F(PreviewScriptTest, ATappedPlanetIsNamedAndDescribedOnTheSolarSystemsPanel) {
    const std::string page = std::string(PAGELUME_DEMO_SOURCE) + "/books/demo-lessons/experiences/solar-system/scenes/SolarSystem.json";
    // The first report asks for the panel alone, as the texts matter only once a planet is tapped.
    // The one-second wait gives the panel time to open and fill before the second report.
    const Json steps = Json::parse(R"([
        {"wait_placed": true, "timeout": 60},
        {"inspect": ")" + (root / "before.json").string() + R"(", "paths": ["Panel"]},
        {"tap_path": "toggleEarth"},
        {"wait_seconds": 1},
        {"inspect": ")" + (root / "tapped.json").string() + R"(", "paths": ["Panel", "PlanetName", "PlanetDesc", "EarthLabel"]},
        {"quit": true}])");
    ASSERT_EQ(RunScript("http://127.0.0.1:9/", steps, {"--experience", page}), 0) << output;
    EXPECT_EQ(Snapshot("before.json")["objects"]["Panel"]["active"], false) << "no panel before a tap";
    const Json tapped = Snapshot("tapped.json")["objects"];
    EXPECT_EQ(tapped["Panel"]["active"], true);
    // The name and the description are checked apart, so a panel that opens with another planet's
    // text, or with only one of the two filled in, fails.
    EXPECT_EQ(tapped["PlanetName"]["text"], "Earth");
    EXPECT_EQ(tapped["PlanetDesc"]["text"], "This is the planet that can sustain life.");
    EXPECT_EQ(tapped["EarthLabel"]["active"], true) << "the tapped planet's label shows";
}

TEST_F(PreviewScriptTest, EachLessonPageOpensStandingOnItsPageAndAnswersATap) {
    struct Row {
        // The page's file, relative to the experiences folder of the lessons book.
        std::string scene;
        // Objects to tap, in this order; an empty list means the page is checked as it stands once
        // placed.
        std::vector<std::string> taps;
        // The object to inspect, and the key to read from its report.
        std::string path, key;
        // The expected value is kept as JSON so that one table can hold both flags, such as true,
        // and texts, such as "500 g".
        Json shows;
    };
    // The order of taps counts on the balance page: the 500 g weight is picked first and the left
    // pan second, after which the pan's label must read "500 g". The vase expects false, as the
    // tap on its faucet has to leave the ripple off.
    const std::vector<Row> rows = {
        {"cell-parts/scenes/CellParts.json", {"Part-nucleus"}, "Panel", "active", true},
        {"blood-flow/scenes/BloodFlow.json", {}, "ArteryUp", "active", true},
        {"breathing/scenes/Breathing.json", {}, "Lungs", "active", true},
        {"platform-balance/scenes/PlatformBalance.json", {"500g_weight1", "BalancePanL"}, "weightLText", "text", "500 g"},
        {"seesaw/scenes/Seesaw.json", {"seesawCtrl_tiltR"}, "LabelEffort", "active", true},
        {"gas-pressure/scenes/GasPressure.json", {}, "Molecule1", "active", true},
        {"pascal-vase/scenes/PascalVase.json", {"Faucet"}, "FaucetRipple", "active", false},
        {"water-pump/scenes/WaterPump.json", {}, "Pump", "active", true}};
    // Every row starts the app afresh, so no page sees the taps of the one before it.
    for (const Row& row : rows) {
        const std::string page = std::string(PAGELUME_DEMO_SOURCE) + "/books/demo-lessons/experiences/" + row.scene;
        Json steps = Json::parse(R"([{"wait_placed": true, "timeout": 60}])");
        for (const std::string& tap : row.taps) {
            steps.push_back({{"tap_path", tap}});
            // Frames pass after each tap, so a second tap meets a page that has already taken in
            // the first, and the report comes after the last tap has had its effect.
            steps.push_back({{"wait_frames", 3}});
        }
        steps.push_back({{"inspect", (root / "page.json").string()}, {"paths", Json::array({row.path})}});
        steps.push_back({{"quit", true}});
        // All rows write to the same page.json. Stopping at a failed run keeps the next line from
        // reading the report that an earlier row left there.
        ASSERT_EQ(RunScript("http://127.0.0.1:9/", steps, {"--experience", page}), 0) << row.scene << "\n" << output;
        EXPECT_EQ(Snapshot("page.json")["objects"][row.path][row.key], row.shows) << row.scene;
    }
}

TEST_F(PreviewScriptTest, TheGasMoleculesBounceInsideTheirVesselOnceThePageHasGrownIn) {
    const std::string page = std::string(PAGELUME_DEMO_SOURCE) + "/books/demo-lessons/experiences/gas-pressure/scenes/GasPressure.json";
    Json paths = Json::array({"Vessel"});
    for (int n = 1; n <= 10; ++n) paths.push_back("Molecule" + std::to_string(n));
    // Five seconds let the page grow to its full size. The limit below is a fixed distance, so it
    // means little while the vessel is still scaling up.
    Json steps = Json::parse(R"([{"wait_placed": true, "timeout": 60}, {"wait_seconds": 5}])");
    steps.push_back({{"inspect", (root / "gas.json").string()}, {"paths", paths}});
    steps.push_back({{"quit", true}});
    ASSERT_EQ(RunScript("http://127.0.0.1:9/", steps, {"--experience", page}), 0) << output;
    const Json objects = Snapshot("gas.json")["objects"];
    // This and the reference in the loop point into objects, which has to outlive them.
    const Json& vessel = objects["Vessel"]["position"];
    for (int n = 1; n <= 10; ++n) {
        const Json& at = objects["Molecule" + std::to_string(n)]["position"];
        // Checked first because get<double> throws on a value that is not a number, and the
        // message would then not say which molecule was at fault.
        ASSERT_TRUE(at[0].is_number()) << "molecule " << n << " has a place";
        double squared = 0;
        // Adds up the squared offsets on the three axes. A molecule 0.03 and 0.04 away on two axes
        // and level on the third gives 0.0009 + 0.0016 = 0.0025, whose root 0.05 is within the
        // limit.
        for (int i = 0; i < 3; ++i) squared += std::pow(at[i].get<double>() - vessel[i].get<double>(), 2);
        // The bound is a ball round the vessel's own position and not the shape of its walls, so
        // it catches molecules that escape, not ones that touch the glass.
        EXPECT_LT(std::sqrt(squared), 0.1) << "molecule " << n << " stays in the vessel";
    }
}

// Each page of the circuits book opened on its own: a tap on its switch or magnet
// changes what the page shows.
struct CircuitPage {
    // The page's file, relative to the experiences folder of the circuits book.
    const char* scene;
    const char* tapped;
    // The one object reported before and after the tap; it need not be the one tapped.
    const char* inspected;
    // Gets the reports of that object from the two moments. Each page has its own check, since
    // each answers in a different way: by material, angle, animation or motion.
    std::function<void(const Json& before, const Json& after)> check;
};

TEST_F(PreviewScriptTest, TheCircuitsAndMagnetsPagesAnswerATap) {
    const std::vector<CircuitPage> pages = {
        {"circuit/scenes/Circuit.json", "HookSwitch", "Bulb",
         [](const Json& before, const Json& after) {
             EXPECT_EQ(before["material"], "BulbOff");
             EXPECT_EQ(after["material"], "BulbOn");
         }},
        {"compass/scenes/Compass.json", "Switch Head", "Needle",
         [](const Json& before, const Json& after) {
             // JSON numbers compare by value, so an angle written as 0.0 equals this 0.
             EXPECT_EQ(before["localEulerAngles"][2], 0);
             EXPECT_GT(after["localEulerAngles"][2].get<double>(), 80) << "the current turns the needle";
         }},
        {"magnets/scenes/Magnets.json", "Magnet1", "Pair",
         [](const Json& before, const Json& after) {
             EXPECT_EQ(before["animator"]["state"], "Idle");
             // The trigger is checked here and not the state, so the test does not depend on how
             // far the animation has run after two seconds.
             EXPECT_EQ(after["animator"]["triggers"], Json::array({"Attract"})) << "one magnet turned: unlike poles meet";
         }},
        {"motor/scenes/Motor.json", "HookSwitch", "Rod",
         [](const Json& before, const Json& after) {
             // All three angles are compared at once and no amount is asked for, because a turning
             // coil may be caught anywhere in its round.
             EXPECT_NE(before["localEulerAngles"], after["localEulerAngles"]) << "the coil turns";
         }},
    };
    for (const CircuitPage& page : pages) {
        // Names the page in every failure below, including those raised inside its check, which
        // does not know which page it serves.
        SCOPED_TRACE(page.scene);
        const std::string scene = std::string(PAGELUME_DEMO_SOURCE) + "/books/demo-circuits/experiences/" + page.scene;
        const Json paths = Json::array({page.inspected});
        // The two inspect steps differ only in their file, so both reports hold the same object.
        // For the first page paths.dump() gives ["Bulb"], which goes into the script as it is.
        const Json steps = Json::parse(R"([
            {"wait_placed": true, "timeout": 60},
            {"inspect": ")" + (root / "before.json").string() + R"(", "paths": )" + paths.dump() + R"(},
            {"tap_path": ")" + page.tapped + R"("},
            {"wait_seconds": 2},
            {"inspect": ")" + (root / "after.json").string() + R"(", "paths": )" + paths.dump() + R"(},
            {"quit": true}])");
        ASSERT_EQ(RunScript("http://127.0.0.1:9/", steps, {"--experience", scene}), 0) << output;
        // Both snapshots are temporaries that last until check returns, so a check must not keep
        // references to them.
        page.check(Snapshot("before.json")["objects"][page.inspected], Snapshot("after.json")["objects"][page.inspected]);
    }
}

TEST_F(PreviewScriptTest, AnExperienceThatDoesNotBuildIsRefusedWithTheReason) {
    const std::filesystem::path scene = root / "broken" / "scenes" / "Broken.json";
    // An output stream does not create folders, so without this the page would silently not be
    // written.
    std::filesystem::create_directories(scene.parent_path());
    // The stream is a temporary and closes at the end of the statement, so the file is complete
    // before the app opens it. The sprite names an asset that the page's folder does not have.
    std::ofstream(scene) << R"({"objects": [{"name": "Broken", "components": [{"type": "PrefabUnloader"},
        {"type": "SpriteRenderer", "fields": {"sprite": {"asset": "missing", "type": "Sprite"}}}]}]})";
    // A nonzero status alone could also come from a crash, so the output is searched for the
    // reason as well.
    EXPECT_NE(RunScript("http://127.0.0.1:9/", Json::parse(R"([{"wait_seconds": 1}])"), {"--experience", scene.string()}), 0);
    EXPECT_NE(output.find("the experience does not build"), std::string::npos) << output;
}

// A page with one label, "Title", showing this text.
std::string TitlePage(const std::string& text) {
    // The text goes into the JSON unescaped: a quote or a backslash in it would break the page, so
    // callers pass plain words.
    return R"({"objects": [{"name": "Titles", "components": [{"type": "PrefabUnloader"}], "children": [
        {"name": "Title", "components": [{"type": "RichTextLabel3D", "fields": {"text": ")" + text + R"("}}]}]}]})";
}

TEST_F(PreviewScriptTest, AnEditedPageReloadsAndAnEditThatDoesNotBuildKeepsTheLastGoodPage) {
    const std::filesystem::path scene = root / "titles" / "scenes" / "Titles.json";
    std::filesystem::create_directories(scene.parent_path());
    std::ofstream(scene) << TitlePage("Hello");
    const auto inspect = [&](const char* file) { return Json{{"inspect", (root / file).string()}, {"paths", {"Title"}}}; };
    // Makes a step that changes the page's file while the app is running, by replacing one piece
    // of its text with another.
    const auto edit = [&](const std::string& from, const std::string& to) {
        return Json{{"edit_file", scene.string()}, {"replace", from}, {"with", to}};
    };
    // After the first edit the script waits two seconds before it asks for a placed page; asked at
    // once, the old page, still standing, could meet the condition. The second edit leaves the
    // title alone and adds a component whose sprite is missing, so only the build can fail.
    Json steps = Json::array({Json{{"wait_placed", true}, {"timeout", 60}}, inspect("before.json"), edit("Hello", "Changed"),
                              Json{{"wait_seconds", 2}}, Json{{"wait_placed", true}, {"timeout", 60}}, inspect("edited.json"),
                              edit(R"({"type": "PrefabUnloader"})",
                                   R"({"type": "PrefabUnloader"}, {"type": "SpriteRenderer", "fields": {"sprite": {"asset": "missing", "type": "Sprite"}}})"),
                              Json{{"wait_seconds", 2}}, inspect("broken.json"),
                              Json{{"snapshot", (root / "broken-state.json").string()}}, Json{{"quit", true}}});
    ASSERT_EQ(RunScript("http://127.0.0.1:9/", steps, {"--experience", scene.string()}), 0) << output;
    EXPECT_EQ(Snapshot("before.json")["objects"]["Title"]["text"], "Hello");
    EXPECT_EQ(Snapshot("edited.json")["objects"]["Title"]["text"], "Changed") << "the saved change shows on the page";
    // The broken edit also holds "Changed", so this shows that a page is still standing; that the
    // edit was turned down is seen from the message checked next.
    EXPECT_EQ(Snapshot("broken.json")["objects"]["Title"]["text"], "Changed") << "the last good page stays";
    // The text looked for is the name of the asset that the second edit asks for.
    EXPECT_NE(Snapshot("broken-state.json")["ar"]["message"].get<std::string>().find("missing"), std::string::npos)
        << "the reason shows in the message area";
}

TEST_F(PreviewScriptTest, OneSceneOfABuiltBundleIsShownAndAnUnknownSceneIsRefused) {
    engine::AssetBundleWriter writer("titles");
    writer.AddScene("scenes/First.json", TitlePage("First"));
    // Both scenes use the same object names, so the label's text is the only thing that tells
    // which one was loaded.
    writer.AddScene("scenes/Second.json", TitlePage("Second"));
    const std::string bundle = (root / "titles.bundle").string();
    ASSERT_EQ(writer.Write(bundle), "");
    const Json steps = Json::array({Json{{"wait_placed", true}, {"timeout", 60}},
                                    Json{{"inspect", (root / "shown.json").string()}, {"paths", {"Titles/Title"}}},
                                    Json{{"quit", true}}});
    // The scene is chosen by its bare name, without the folder or the .json ending it was added
    // under.
    ASSERT_EQ(RunScript("http://127.0.0.1:9/", steps, {"--experience", bundle, "--scene", "Second"}), 0) << output;
    EXPECT_EQ(Snapshot("shown.json")["objects"]["Titles/Title"]["text"], "Second") << "only the chosen scene loads";

    // The same steps and bundle are used again, so the scene's name is the only thing that can
    // make this run fail.
    EXPECT_NE(RunScript("http://127.0.0.1:9/", steps, {"--experience", bundle, "--scene", "Third"}), 0);
    EXPECT_NE(output.find("the bundle has no scene \"Third\" (its scenes: First, Second)"), std::string::npos) << output;
}

}  // namespace
