/*
 * Drives the scripts of the lesson pages in small scenes and checks what a learner would see or
 * hear. A test creates named objects, attaches a script by its type name with JSON fields that
 * refer to those objects by name, and runs time so the script can start. It then taps, clicks or
 * invokes an operation, lets time pass where a transition must end, and reads the scene back by
 * name. The shared helpers condense the state of many objects into one string, so a single
 * comparison also catches an object that should have stayed hidden or faded. The globe grid's name
 * reading is tested directly, without a scene.
 */
#include <gtest/gtest.h>

#include <array>

#include <nlohmann/json.hpp>

#include "lessons/common/LessonLabel.h"
#include "lessons/common/TransitionTimer.h"
#include "lessons/explore/BrainScript.h"
#include "lessons/explore/DigestedFoodScript.h"
#include "lessons/explore/FoodPyramidServingsScript.h"
#include "lessons/explore/show_axispoints.h"
#include "platform/engine/Messages.h"
#include "platform/engine/Transform.h"
#include "platform/engine/particles/ParticleSystem.h"
#include "platform/engine/physics/BoxCollider.h"
#include "platform/engine/physics/Rigidbody.h"
#include "platform/engine/physics/SphereCollider.h"
#include "platform/engine/render/Material.h"
#include "platform/engine/render/MeshRenderer.h"
#include "platform/engine/audio/AudioSource.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/Toggle.h"
#include "support/LessonFixture.h"

using namespace engine;

namespace {

// The double braces matter: nlohmann turns a list of pairs that start with a string into an
// object, here {"ref": name}, while a single pair would become a two-element array.
Json Ref(const std::string& name) { return {{"ref", name}}; }

/// The object of that name, active or not.
SceneObject* Named(const std::string& name) {
    // The first match in the world's list wins, so names within one test should be unique. The
    // comparison is case-sensitive, which lets "eye" and "Eye" be two objects of the same scene.
    for (const auto& o : World::Current().objects())
        if (o->name == name) return o.get();
    // A null result is also an answer: the brain test uses it to see that its cover was destroyed.
    return nullptr;
}

class ExploreTest : public ::testing::Test {
protected:
    /// count objects named prefix0.., each with a renderer of its own material, as a reference list.
    Json Parts(const std::string& prefix, int count) {
        Json list = Json::array();
        for (int i = 0; i < count; ++i) {
            SceneObject& part = page.Object(prefix + std::to_string(i));
            // With a material per part, fading one part cannot change the colour read from
            // another.
            part.AddComponent<MeshRenderer>()->sharedMaterials.push_back(std::make_shared<Material>("Standard"));
            list.push_back(Ref(part.name));
        }
        return list;
    }
    /// Labels named prefix0.., as a reference list.
    Json Labels(const std::string& prefix, int count) {
        Json list = Json::array();
        for (int i = 0; i < count; ++i) list.push_back(Ref(page.Label(prefix + std::to_string(i)).name));
        return list;
    }
    static bool Shown(const std::string& name) { return LessonFixture::Shows(Named(name)); }
    static std::string TextOf(const std::string& name) { return LessonLabel::Text(Named(name)); }
    /// "b" for each bright part, "f" for each faded one (after the transition).
    static std::string Brightness(const std::string& prefix, int count) {
        // Compares with the exact end colours, so a part caught halfway through a transition gives
        // '?' and the test fails visibly. Part 0 white and part 1 grey give "bf". All parts below
        // count must exist and have a MeshRenderer, as the lookups are used unchecked.
        std::string marks;
        for (int i = 0; i < count; ++i) {
            const Color c = Named(prefix + std::to_string(i))->GetComponent<MeshRenderer>()->material()->color();
            marks += c == Color::White() ? 'b' : c == Color::Grey() ? 'f' : '?';
        }
        return marks;
    }
    /// The names of the shown objects among prefix0..prefix(count-1).
    static std::string ShownOf(const std::string& prefix, int count) {
        // Names come in index order with one space between them and none at the ends, and nothing
        // shown gives "". With ray0 and ray1 shown the result is "ray0 ray1".
        std::string shown;
        for (int i = 0; i < count; ++i)
            if (Shown(prefix + std::to_string(i))) shown += (shown.empty() ? "" : " ") + prefix + std::to_string(i);
        return shown;
    }
    LessonFixture page;
    // Bound to the world inside page, so page has to be declared first. GoogleTest builds a new
    // fixture object for each test, which gives every test a scene of its own.
    TestWorld& test = page.test();
};

// ---- cell parts -------------------------------------------------------------------------

class CellTest : public ExploreTest {
protected:
    CellTest() {
        page.Object("panel");
        page.Label("desc");
        // The helper calls in the field list run before Script itself does, so the 31 parts and
        // the plant label exist by the time the references to them are handed over. The panel and
        // the description label are created above for the same reason.
        cell = &page.Script(page.Object("Cell"), "ARCellPartsController",
                            {{"LabelDesc", Ref("panel")}, {"txtDesc", Ref("desc")}, {"partsList", Parts("part", 31)},
                             {"LabelPlant", Ref(page.Label("plant").name)}, {"fTransitionTime", 0.5}});
        test.RunFrames(1);
    }
    // Waits 1 s for a transition set to 0.5 s, so callers always see the finished state. A test
    // that wants to look at the moment right after the call has to invoke the operation itself.
    void Toggle(const std::string& key) {
        InvokeOperation(*cell, "ToggleParts", Argument(key));
        test.RunFor(1);
    }
    Component* cell = nullptr;
};

TEST_F(CellTest, EachKeyBrightensItsPartsAndShowsItsTerm) {
    EXPECT_FALSE(Shown("panel")) << "no part chosen yet";
    // The bright parts are first to last, both included. The term is the one highlighted in the
    // description and need not resemble the key: "chloroplast" is described as "plastid".
    struct Row {
        const char* key;
        int first, last;
        const char* term;
    };
    // The ranges follow each other from 0 to 30 without gap or overlap, so each part is lit by
    // exactly one key. A new part needs a row here as well as a larger count in the fixture and in
    // the checks.
    const std::vector<Row> rows = {
        {"cellmembrane", 0, 3, "cytoplasm"}, {"nucleus", 4, 5, "nuclear sap"},  {"nucleolus", 6, 7, "nucleolus"},
        {"roughendo", 8, 9, "rough endoplasmic reticulum"},                      {"softendo", 10, 11, "smooth endoplasmic reticulum"},
        {"golgiapparatus", 12, 13, "Golgi apparatus"},                           {"mitochondrion", 14, 15, "mitochondrion"},
        {"ribosome", 16, 17, "ribosome"},  {"lysosome", 18, 19, "lysosome"},      {"peroxisome", 20, 23, "peroxisome"},
        {"vacuole", 24, 25, "vacuole"},    {"cellwall", 26, 26, "cell wall"},     {"chloroplast", 27, 27, "plastid"},
        {"centriole", 28, 28, "centriole"}, {"cilia", 29, 29, "Cilia"},           {"flagellum", 30, 30, "flagellum"},
    };
    for (const Row& row : rows) {
        Toggle(row.key);
        // Starts from all faded and marks the row's own range: "nucleus" gives four f, two b and
        // 25 f. As the rows share one scene, the comparison also proves that the parts of the
        // previous key faded again.
        std::string want(31, 'f');
        for (int i = row.first; i <= row.last; ++i) want[static_cast<std::size_t>(i)] = 'b';
        EXPECT_EQ(Brightness("part", 31), want) << row.key;
        // Searches for the term together with its markup, so a mention of the word elsewhere in
        // the description is not enough.
        EXPECT_NE(TextOf("desc").find("<color=yellow><b>" + std::string(row.term) + "</b></color>"), std::string::npos) << row.key;
        EXPECT_TRUE(Shown("panel")) << row.key;
        // An exact comparison, which holds only because Toggle has waited for the unfolding to
        // end.
        EXPECT_EQ(Named("panel")->transform().localScale(), Vector3(0.009f)) << "the panel unfolded";
    }
}

TEST_F(CellTest, SeeAllBrightensEverythingAndHidesThePanelUntilAPartIsChosenAgain) {
    // Choosing a part first leaves 29 parts faded and the panel open, so "seeall" has something to
    // undo.
    Toggle("nucleus");
    Toggle("seeall");
    EXPECT_EQ(Brightness("part", 31), std::string(31, 'b'));
    EXPECT_FALSE(Shown("panel"));
    EXPECT_EQ(TextOf("desc"), "");
    // The same key as before "seeall" has to work again: showing everything must also forget the
    // last chosen part, or this would count as a repeat.
    Toggle("nucleus");
    EXPECT_TRUE(Shown("panel"));
    EXPECT_NE(TextOf("desc").find("nucleus"), std::string::npos);
}

TEST_F(CellTest, TheSameKeyTwiceDoesNotRestartAndAnUnknownKeyChangesNothing) {
    Toggle("vacuole");
    const std::string text = TextOf("desc");
    // Invoked directly and not through Toggle, because Toggle would let a wrongly restarted
    // transition finish before Idle is asked.
    InvokeOperation(*cell, "ToggleParts", Argument(std::string("vacuole")));
    EXPECT_TRUE(dynamic_cast<TransitionTimer*>(cell)->Idle());
    InvokeOperation(*cell, "ToggleParts", Argument(std::string("golgi")));
    test.RunFor(1);
    EXPECT_EQ(TextOf("desc"), text);
    // Parts 24 and 25 are those of "vacuole", still bright after the unknown key.
    EXPECT_EQ(Brightness("part", 31).substr(24, 2), "bb");
}

// ---- steam engine ------------------------------------------------------------------------

TEST_F(ExploreTest, SteamEngineStepsThroughItsPartsOneTapPerFinishedTransition) {
    page.Object("panel");
    page.Label("desc");
    page.Object("ripple").AddComponent<ParticleSystem>();
    Json insides = Json::array();
    // One inner view for each of the four machine parts; the closing overview step shows none of
    // them.
    for (int i = 0; i < 4; ++i) insides.push_back(Ref(page.Object("inside" + std::to_string(i)).name));
    page.Script(page.Object("Engine"), "ARSteamEngineController",
                {{"LabelDesc", Ref("panel")}, {"txtDesc", Ref("desc")}, {"partsList", Parts("part", 18)},
                 {"internalsList", insides}, {"partTouch", Ref("ripple")}, {"fTransitionTime", 0.5}});
    test.RunFrames(1);
    EXPECT_EQ(ShownOf("inside", 4), "");
    // What one tap leads to: the highlighted term, the brightness of all 18 parts, the inner view
    // shown, and the outer parts taken away so that the inner view can be seen.
    struct Step {
        const char* term;
        const char* bright;
        const char* inside;
        const char* hidden;
    };
    // The bright ranges are 0-4, 5-8, 9-13 and 14-17 and cover the 18 parts once; the fifth step
    // lights them all. The steps build on each other, so their order is the order of the taps.
    const std::vector<Step> steps = {
        {"pump", "bbbbbfffffffffffff", "inside0", "part0 part1"},
        {"boiler", "fffffbbbbfffffffff", "inside1", "part5"},
        {"turbine", "fffffffffbbbbbffff", "inside2", "part9 part10 part11 part12"},
        {"condenser", "ffffffffffffffbbbb", "inside3", "part14"},
        {"steam engine", "bbbbbbbbbbbbbbbbbb", "", ""},
    };
    for (const Step& step : steps) {
        page.TapAnywhere();
        // If this tap counted, the next step would be reached too early and the term checked below
        // would already be the wrong one.
        page.TapAnywhere();  // during the transition: ignored
        test.RunFor(1);
        EXPECT_NE(TextOf("desc").find("<b>" + std::string(step.term) + "</b>"), std::string::npos) << step.term;
        EXPECT_EQ(Brightness("part", 18), step.bright) << step.term;
        EXPECT_EQ(ShownOf("inside", 4), step.inside) << step.term;
        std::string hidden;
        // These eight are the parts hidden in at least one step. Checking all of them each time
        // shows that parts come back too: at the boiler only part5 is missing, so part0 and part1
        // have returned.
        for (int i : {0, 1, 5, 9, 10, 11, 12, 14})
            if (!Shown("part" + std::to_string(i))) hidden += (hidden.empty() ? "" : " ") + ("part" + std::to_string(i));
        EXPECT_EQ(hidden, step.hidden) << step.term;
        // The ripple belongs to the overview, the one step whose inner view is empty; it stays
        // hidden while a single part is explained.
        EXPECT_EQ(Shown("ripple"), step.inside == std::string()) << step.term;
    }
    EXPECT_TRUE(Named("ripple")->GetComponent<ParticleSystem>()->isPlaying()) << "the overview invites a tap again";
}

// ---- solar system ------------------------------------------------------------------------

class SolarTest : public ExploreTest {
protected:
    SolarTest() {
        // The position in this list is the index in all the lists built below, so a body's orbit,
        // planet, hitbox, speed and label share one number: Earth is 2 and the Sun is 8.
        const std::vector<std::string> bodies = {"Mercury", "Venus", "Earth", "Mars", "Jupiter", "Saturn", "Uranus", "Neptune", "Sun"};
        Json orbits = Json::array(), planets = Json::array(), hitboxes = Json::array(), speeds = Json::array();
        float x = -4;
        for (const std::string& b : bodies) {
            SceneObject& orbit = page.Object(b + "Orbit");
            // The bodies stand one unit apart, from Mercury at x = -4 to the Sun at x = 4, so that
            // each can be tapped without touching its neighbour.
            page.Object(b, &orbit).transform().SetPosition(Vector3(x, 0, 0));
            // All hitboxes start at the same place away from the planets. A tap finds the right
            // one only after the controller has moved them.
            page.Box("toggle" + b, Vector3(0, 5, 0));
            orbits.push_back(Ref(b + "Orbit")), planets.push_back(Ref(b)), hitboxes.push_back(Ref("toggle" + b));
            speeds.push_back({10, 0});
            x += 1;
        }
        // Has a collider but appears in none of the controller's lists; it serves the test that
        // taps something other than a planet.
        page.Box("asteroid", Vector3(0, -2, 0));
        page.Object("panel");
        page.Script(page.Object("Solar"), "ARSolarSystemController",
                    {{"OrbitList", orbits}, {"PlanetList", planets}, {"HitboxList", hitboxes}, {"RotateRevolveSpeed", speeds},
                     {"LabelList", Labels("label", 9)}, {"panelUI", Ref("panel")}, {"planetText", Ref(page.Label("planet").name)},
                     {"descText", Ref(page.Label("about").name)}});
        test.RunFrames(1);
    }
};

TEST_F(SolarTest, TappingAPlanetShowsItsLabelNameAndDescription) {
    EXPECT_FALSE(Shown("panel"));
    EXPECT_EQ(ShownOf("label", 9), "");
    // Earth is the third body, so it stands at -4 + 2 = -2. The hitbox was created at x = 0 and
    // can only have got there by following.
    EXPECT_NEAR(Named("toggleEarth")->transform().position().x, -2, 1e-4) << "hitboxes follow their planets";
    // Samples the first, a middle, the second last and the last body. The number is the only label
    // that may be shown, so the label of the previous row must have gone.
    const std::vector<std::pair<std::string, int>> rows = {{"Mercury", 0}, {"Earth", 2}, {"Neptune", 7}, {"Sun", 8}};
    for (const auto& [body, label] : rows) {
        page.TapOn("toggle" + body);
        EXPECT_EQ(ShownOf("label", 9), "label" + std::to_string(label)) << body;
        EXPECT_EQ(TextOf("planet"), body);
        EXPECT_TRUE(Shown("panel"));
    }
    // The loop ended on the Sun, so Earth is tapped again before its description is read.
    page.TapOn("toggleEarth");
    EXPECT_EQ(TextOf("about"), "This is the planet that can sustain life.");
}

TEST_F(SolarTest, AnotherColliderHidesTheLabelsAndShowsThePanelWithItsPreviousTexts) {
    page.TapOn("toggleMars");
    // Mars was tapped first so that there is a label to hide and a name that must survive in the
    // panel.
    page.TapOn("asteroid");
    EXPECT_EQ(ShownOf("label", 9), "");
    EXPECT_TRUE(Shown("panel"));
    EXPECT_EQ(TextOf("planet"), "Mars");
}

// ---- the eye ----------------------------------------------------------------------------

TEST_F(ExploreTest, EyeOpensOnceFromATapOnItsTriggerCollider) {
    SceneObject& eye = page.Object("eye");
    eye.AddComponent<SphereCollider>();
    // Both animators start disabled; finding them enabled later is what shows that the eye has
    // opened.
    page.AnimatorWith(eye, {}).SetEnabled(false);
    page.AnimatorWith(page.Object("cross"), {}).SetEnabled(false);
    page.Box("lid", Vector3(-2, 0, 0));
    // Only the trigger flag and the position set this box apart from the lid, so the two clicks
    // below differ in nothing else that matters.
    page.Box("opener", Vector3(2, 0, 0)).GetComponent<BoxCollider>()->isTrigger = true;
    page.Script(page.Object("Eye"), "EyeScript", {{"wholeEye", Ref("eye")}, {"crossSection", Ref("cross")}});
    page.ClickOn("lid");
    EXPECT_FALSE(eye.GetComponent<Animator>()->enabled) << "a plain collider does not open it";
    page.ClickOn("opener");
    test.RunFrames(1);
    EXPECT_TRUE(eye.GetComponent<Animator>()->enabled);
    EXPECT_TRUE(Named("cross")->GetComponent<Animator>()->enabled);
    // The eye's own collider is gone after opening, which goes with opening only once.
    EXPECT_EQ(eye.GetComponent<SphereCollider>(), nullptr);
}

class EyeLensTest : public ExploreTest {
protected:
    EyeLensTest() {
        Json views = Json::array();
        for (int i = 0; i < 4; ++i) {
            page.Object("view" + std::to_string(i)).AddComponent<Image>();
            views.push_back(Ref("view" + std::to_string(i)));
        }
        // The objects must exist before the script's fields refer to them. The controller lists
        // take them in pairs: index 0 for the first distance and index 1 for the second.
        for (const char* n : {"house0", "house1", "lens0", "lens1", "lines", "focus"}) page.Object(n);
        eyeLens = &page.Script(page.Object("EyeLens"), "AREyeLensController",
                               {{"houseModels", {Ref("house0"), Ref("house1")}}, {"lensModels", {Ref("lens0"), Ref("lens1")}},
                                {"viewImages", views}, {"txtDistance", Ref(page.Label("distance").name)},
                                {"txtLens", Ref(page.Label("lens").name)}, {"viewLines", Ref("lines")},
                                {"focusPoint", Ref("focus")}, {"fTransitionTime", 1.0}});
        test.RunFrames(1);
    }
    // The filled share of a view image, from 0 to 1, which tells how far a transition has come.
    float Fill(int view) { return Named("view" + std::to_string(view))->GetComponent<Image>()->fillAmount; }
    Component* eyeLens = nullptr;
};

TEST_F(EyeLensTest, TheButtonsNameTheVisionProblemAndItsLens) {
    // Says which buttons to press before the check, not the state they lead to. The state carries
    // over from row to row.
    struct Row {
        bool toggleDistance, toggleLens;
        const char* distance;
        const char* lens;
        const char* shown;
    };
    // The order of the rows matters. The first presses nothing and checks the start; the second
    // turns the lens on; the third changes only the distance, with the lens still on; the fourth
    // turns the lens off again and keeps the distance.
    const std::vector<Row> rows = {
        {false, false, "NEARSIGHTED", "<color=red><b>NONE</b>", "house0 view0 view1 lines focus"},
        {false, true, "NEARSIGHTED", "<color=green><b>CONVEX LENS</b>", "house0 lens0 view0 view1 lines focus"},
        {true, false, "FARSIGHTED", "<color=green><b>CONCAVE LENS</b>", "house1 lens1 view2 view3 lines focus"},
        {false, true, "FARSIGHTED", "<color=red><b>NONE</b>", "house1 view2 view3 lines focus"},
    };
    for (const Row& row : rows) {
        if (row.toggleDistance) InvokeOperation(*eyeLens, "ToggleObjDistance");
        if (row.toggleLens) InvokeOperation(*eyeLens, "ToggleLens");
        // Twice the transition time of 1 s, so the late parts, the lines and the focus point, are
        // shown again.
        test.RunFor(2);
        EXPECT_EQ(TextOf("distance"), std::string("Vision Problem\n<color=blue><b>") + row.distance + "</b></color>");
        EXPECT_EQ(TextOf("lens"), std::string("Corrective Lens\n") + row.lens + "</color>");
        std::string shown;
        // Lists the names in the order used by the expected strings; both have to change together.
        for (const char* n : {"house0", "house1", "lens0", "lens1", "view0", "view1", "view2", "view3", "lines", "focus"})
            if (Shown(n)) shown += (shown.empty() ? "" : " ") + std::string(n);
        EXPECT_EQ(shown, row.shown) << row.lens;
    }
}

TEST_F(EyeLensTest, ALensSlidesInAndTheCorrectedViewShowsAtTheTransitionsHalf) {
    InvokeOperation(*eyeLens, "ToggleLens");
    // Read without letting time pass: pressing the button hides the lines at once, and the lens
    // waits 0.4 above its final place.
    EXPECT_FALSE(Shown("lines"));
    EXPECT_EQ(Named("lens0")->transform().localPosition(), Vector3(0, 0.4f, 0));
    test.RunFor(0.4);
    EXPECT_FALSE(Shown("lines")) << "before the half";
    EXPECT_FALSE(Shown("focus"));
    // After 0.4 s of a 1 s transition the fill should be near 0.4. The bounds leave room for the
    // length of a frame.
    EXPECT_GT(Fill(1), 0.3f);
    EXPECT_LT(Fill(1), 0.5f);
    // Brings the total to 0.6 s, just past the half at which lines and focus point appear. The
    // further second below ends the transition, so the final values can be compared exactly.
    test.RunFor(0.2);
    EXPECT_TRUE(Shown("lines")) << "past the half";
    EXPECT_TRUE(Shown("focus"));
    test.RunFor(1);
    EXPECT_EQ(Fill(1), 1.0f);
    EXPECT_EQ(Named("lens0")->transform().localPosition(), Vector3(0));
}

// ---- brain -------------------------------------------------------------------------------

TEST_F(ExploreTest, BrainUncoversItsLobesAndSelectsTheTappedOne) {
    auto selected = std::make_shared<Material>("Standard"), plain = std::make_shared<Material>("Standard");
    Json lobes = Json::array();
    float x = -1.5f;
    for (const char* n : {"Frontal", "Parietal", "Occipital"}) {
        page.Box(n, Vector3(x, 0, 0)).AddComponent<MeshRenderer>();
        // The lobes begin hidden, so seeing them later proves that the tap on the cover uncovered
        // them.
        FindObject(n)->SetActive(false);
        lobes.push_back(Ref(n));
        x += 1.5f;
    }
    // Lies in front of the lobes and is a trigger, so this also checks that taps reach trigger
    // colliders.
    page.Box("cover", Vector3(0, 0, -1)).GetComponent<BoxCollider>()->isTrigger = true;
    page.Box("table", Vector3(0, -2, 0));
    auto& brain = dynamic_cast<BrainScript&>(
        page.Script(page.Object("Brain"), "BrainScript", {{"lobes", lobes}, {"lobePanel", Ref(page.Label("panel").name)}}));
    // The materials are shared pointers and are set on the component after it is made, not through
    // the JSON fields. They must be in place before the first lobe is tapped.
    brain.selectedLobeMat = selected;
    brain.unselectedLobeMat = plain;
    page.TapOn("cover");
    // A frame passes before the check that the destroyed cover can no longer be found.
    test.RunFrames(1);
    EXPECT_EQ(Named("cover"), nullptr) << "the cover is destroyed";
    EXPECT_TRUE(Shown("Frontal") && Shown("Parietal") && Shown("Occipital"));
    page.TapOn("Parietal");
    EXPECT_EQ(TextOf("panel"), "Parietal");
    // Returns the shared pointer, so the checks below compare which material a lobe uses and not
    // what it looks like. The two materials are made alike and could not be told apart otherwise.
    const auto materialOf = [](const char* lobe) { return Named(lobe)->GetComponent<MeshRenderer>()->sharedMaterial(); };
    EXPECT_EQ(materialOf("Parietal"), selected);
    EXPECT_EQ(materialOf("Frontal"), plain);
    page.TapOn("table");
    EXPECT_EQ(TextOf("panel"), "Parietal") << "not a lobe: nothing changes";
}

// ---- tapped name -> trigger and label ----------------------------------------------------

TEST(ExploreRows, ATappedPartSetsItsTriggerAndShowsOnlyItsLabel) {
    // One script, one tap and its result. An empty animField or trigger means there is none, and 0
    // labels means the script has no label list.
    struct Row {
        const char* script;
        const char* animField;
        int labels;
        const char* tapped;
        const char* trigger;
        int label;  // -1: none shown
    };
    // Several rows tap a name the script does not know, such as "Kneecap", and expect neither
    // trigger nor label. "SocialLife" differs from "sociallife" only in its capitals and is
    // unknown as well, so tapped names are case-sensitive.
    const std::vector<Row> rows = {
        {"ARJointsController", "jointAni", 3, "PivotJoint", "playPivot", 0},
        {"ARJointsController", "jointAni", 3, "BallSocketJoint", "playBall", 1},
        {"ARJointsController", "jointAni", 3, "HingeJoint", "playHinge", 2},
        {"ARJointsController", "jointAni", 3, "Kneecap", "", -1},
        {"AREarthLayerController", "anim", 0, "split_hit", "Split", -1},
        {"AREarthLayerController", "anim", 0, "combine_hit", "Combine", -1},
        {"AREarthLayerController", "anim", 0, "crust", "", -1},
        {"ARConstellationController", "anim", 0, "Orion", "Orion", -1},
        {"ARConstellationController", "anim", 0, "Comet", "", -1},
        {"PersonalDev_P65_Script", "", 9, "sociallife", "", 0},
        {"PersonalDev_P65_Script", "", 9, "financialproblem", "", 6},
        {"PersonalDev_P65_Script", "", 9, "routinechange", "", 8},
        {"PersonalDev_P65_Script", "", 9, "SocialLife", "", -1},
    };
    for (const Row& row : rows) {
        // Each row gets a fresh scene, so no trigger or label is left over from the row before.
        // That is why this is a plain TEST without the shared fixture.
        LessonFixture page;
        // Offers the triggers of all the scripts in the table at once, so that a script setting a
        // wrong one would be noticed.
        Animator& animator = page.AnimatorWith(page.Object("model"), {"playPivot", "playBall", "playHinge", "Split", "Combine", "Orion", "clear"});
        Json labels = Json::array();
        for (int i = 0; i < row.labels; ++i) {
            page.Label("label" + std::to_string(i));
            labels.push_back(Ref("label" + std::to_string(i)));
        }
        page.Box(row.tapped, Vector3(0));
        Json fields = Json::object();
        // The first character of an empty C string is its terminating zero, so the field is left
        // out for scripts without an animator.
        if (*row.animField) fields[row.animField] = Ref("model");
        if (row.labels) fields["LabelList"] = labels;
        page.Script(page.Object("Page"), row.script, fields);
        page.test().RunFrames(1);
        // One label is switched on by hand after the start. Rows that expect another label, or
        // none, therefore also prove that the tap hides it.
        if (row.labels) FindObject("label0")->SetActive(true);
        page.TapOn(row.tapped);
        const auto set = LessonFixture::TriggersSet(animator);
        EXPECT_EQ(set.empty() ? "" : set.front(), row.trigger) << row.script << " " << row.tapped;
        // With row.label at -1 the comparison is false for every i, so all labels must be hidden;
        // with 0 labels nothing is checked here.
        for (int i = 0; i < row.labels; ++i)
            EXPECT_EQ(LessonFixture::Shows(Named("label" + std::to_string(i))), i == row.label) << row.tapped << i;
    }
}

TEST_F(ExploreTest, EarthLayersPlayTheirEffectsOnAnyHit) {
    // Stopped first, so that playing later can only come from the tap.
    page.Object("glow").AddComponent<ParticleSystem>()->Stop();
    // In the table above "crust" sets no trigger, yet the effects must play: they depend on
    // hitting something, not on the name.
    page.Box("crust", Vector3(0));
    page.Script(page.Object("Earth"), "AREarthLayerController", {{"pclList", {Ref("glow")}}});
    page.TapOn("crust");
    EXPECT_TRUE(Named("glow")->GetComponent<ParticleSystem>()->isPlaying());
}

TEST_F(ExploreTest, ConstellationsClearOnATapThatHitsNothing) {
    Animator& sky = page.AnimatorWith(page.Object("sky"), {"Orion", "clear"});
    page.Script(page.Object("Stars"), "ARConstellationController", {{"anim", Ref("sky")}});
    // The scene has no collider, so there is nothing for this tap to hit.
    page.TapAnywhere();
    EXPECT_EQ(LessonFixture::TriggersSet(sky), std::vector<std::string>{"clear"});
}

TEST_F(ExploreTest, TapsAnywhereSplitAndCombineTheSunAndToggleTheRadiationLabels) {
    Animator& sun = page.AnimatorWith(page.Object("sun"), {"Split", "Combine"});
    page.Script(page.Object("Sun"), "ARSunLayerController", {{"anim", Ref("sun")}});
    page.Script(page.Object("Radiation"), "ARRadiationController", {{"LabelList", Labels("ray", 2)}});
    test.RunFrames(1);
    EXPECT_EQ(ShownOf("ray", 2), "");
    std::vector<std::string> triggers;
    std::vector<std::string> shown;
    for (int tap = 0; tap < 3; ++tap) {
        page.TapAnywhere();
        // The list stays at three entries only because TriggersSet gives back the triggers set
        // since it was last asked; a growing history would repeat "Split" on the second tap.
        for (const std::string& t : LessonFixture::TriggersSet(sun)) triggers.push_back(t);
        shown.push_back(ShownOf("ray", 2));
    }
    EXPECT_EQ(triggers, (std::vector<std::string>{"Split", "Combine", "Split"}));
    // Both scripts receive the same taps. The labels start hidden, so they are shown after an odd
    // number of taps and hidden after an even one.
    EXPECT_EQ(shown, (std::vector<std::string>{"ray0 ray1", "", "ray0 ray1"}));
}

// ---- foods ------------------------------------------------------------------------------

TEST_F(ExploreTest, AFoodWebOrganismTakesTheFocusFromItsNeighbours) {
    SceneObject& web = page.Object("web");
    for (const char* n : {"grass", "rabbit"}) {
        // Both organisms are children of the same object, which makes them neighbours. The first
        // letter picks the side: grass at x = -1.5 and rabbit at 1.5, far enough apart to click
        // separately.
        SceneObject& organism = page.Box(n, Vector3(n[0] == 'g' ? -1.5f : 1.5f, 0, 0), &web);
        page.Label(std::string(n) + "Text");
        page.Object(std::string(n) + "Arrows").AddComponent<ParticleSystem>()->Stop();
        page.Script(organism, "FoodWebScript", {{"descText", Ref(std::string(n) + "Text")}, {"arrows", Ref(std::string(n) + "Arrows")}});
    }
    test.RunFrames(1);
    page.ClickOn("grass");
    // Long enough for the growing to finish, since the scale is compared exactly. The second wait
    // does the same for the shrinking back to 1.
    test.RunFor(3);
    EXPECT_TRUE(Shown("grassText"));
    EXPECT_TRUE(Named("grassArrows")->GetComponent<ParticleSystem>()->isPlaying());
    EXPECT_EQ(Named("grass")->transform().localScale(), Vector3(1.4f));
    page.ClickOn("rabbit");
    test.RunFor(3);
    EXPECT_FALSE(Shown("grassText"));
    EXPECT_FALSE(Named("grassArrows")->GetComponent<ParticleSystem>()->isPlaying());
    EXPECT_EQ(Named("grass")->transform().localScale(), Vector3(1));
    EXPECT_TRUE(Shown("rabbitText"));
}

TEST_F(ExploreTest, TheFoodPyramidPlaysItsServingsInOrderBeforeSingleGroupsCanBeTapped) {
    SceneObject& stack = page.Object("groups");
    Json groups = Json::array(), descs = Json::array(), clips = Json::array();
    for (int i = 0; i < 3; ++i) {
        // The size of 0.5 set here is the one each group has to regain. The script shrinks the
        // groups to 0 at its start, and a serving brings its group back to 0.5, not to 1.
        page.Box("group" + std::to_string(i), Vector3(static_cast<float>(i) * 1.5f - 1.5f, 0, 0), &stack)
            .transform()
            .SetLocalScale(Vector3(0.5f));
        page.Object("desc" + std::to_string(i));
        groups.push_back(Ref("group" + std::to_string(i)));
        descs.push_back(Ref("desc" + std::to_string(i)));
    }
    // Wide and in front of the groups, so it takes the clicks until it has played all its
    // servings.
    page.Box("pyramid", Vector3(0, 0, -2)).transform().SetLocalScale(Vector3(4, 0.5f, 0.1f));
    SceneObject& script = page.Object("Pyramid");
    script.AddComponent<AudioSource>();
    auto& pyramid = dynamic_cast<FoodPyramidServingsScript&>(
        page.Script(script, "FoodPyramidServingsScript", {{"pyramid", Ref("pyramid")}, {"groups", groups}, {"descList", descs}}));
    // Each clip has 800 samples at 8000 per second, which is 0.1 s of silence. The clips are added
    // to the component after it is made, and there must be one for each group.
    for (int i = 0; i < 3; ++i) pyramid.audioList.push_back(AudioClip::Create("serving" + std::to_string(i), std::vector<float>(800, 0.0f), 1, 8000));
    test.RunFrames(1);
    EXPECT_EQ(Named("group0")->transform().localScale(), Vector3(0));
    // Gives the clip last assigned to the source, which can still be read when its 0.1 s are over.
    const auto playing = [&] { return script.GetComponent<AudioSource>()->clip->name; };
    for (int k = 0; k < 3; ++k) {
        page.ClickOn("pyramid");
        test.RunFor(1);
        EXPECT_EQ(playing(), "serving" + std::to_string(k));
        // Exactly one description is shown, so each serving must also hide the one before it.
        EXPECT_EQ(ShownOf("desc", 3), "desc" + std::to_string(k));
        EXPECT_EQ(Named("group" + std::to_string(k))->transform().localScale(), Vector3(0.5f));
    }
    EXPECT_FALSE(Named("pyramid")->GetComponent<BoxCollider>()->enabled) << "done with the pyramid";
    // Removed from view so that the click below goes to the group behind it.
    Named("pyramid")->SetActive(false);
    // The last serving was number 2. Going back to number 1 shows that a group is now chosen by
    // the click and no longer by the order.
    page.ClickOn("group1");
    EXPECT_EQ(playing(), "serving1");
    EXPECT_EQ(ShownOf("desc", 3), "desc1");
}

TEST_F(ExploreTest, GoGrowGlowGrowsTheChosenGroupAndNamesItsFoods) {
    page.Label("foods");
    Json groups = Json::array();
    for (int i = 0; i < 3; ++i) groups.push_back(Ref(page.Object("food" + std::to_string(i)).name));
    Component& foods = page.Script(page.Object("Foods"), "ARGoGrowGlowController",
                                   {{"foodGroups", groups}, {"txtLabel", Ref("foods")}, {"fTransitionTime", 1.0}});
    // No operation has been invoked yet: the controller itself starts with group 0, and 2 s cover
    // its 1 s transition.
    test.RunFor(2);
    EXPECT_EQ(ShownOf("food", 3), "food0");
    EXPECT_EQ(TextOf("foods"), "Bread, Cereal, Corn, Pasta, Rice, Sweets");
    InvokeOperation(foods, "ToggleGroup", Argument(1));
    // Group and text change at once, before any time has passed; only the size takes the
    // transition.
    EXPECT_EQ(ShownOf("food", 3), "food1");
    EXPECT_EQ(TextOf("foods"), "Cheese, Eggs, Fish, Meat,  Milk, Nuts");
    // Half of the 1 s transition, so the scale should be about 0.5, with 0.05 allowed for the
    // length of a frame.
    test.RunFor(0.5);
    EXPECT_NEAR(Named("food1")->transform().localScale().x, 0.5f, 0.05f) << "half grown";
    test.RunFor(1);
    EXPECT_EQ(Named("food1")->transform().localScale(), Vector3(1));
    EXPECT_EQ(Named("food0")->transform().localScale(), Vector3(0));
    InvokeOperation(foods, "ToggleGroup", Argument(2));
    EXPECT_EQ(TextOf("foods"), "Fruits and Vegetables");
}

TEST_F(ExploreTest, DigestedFoodTravelsStopByStopAndItsParticlesPauseAtEachStop) {
    auto* particles = page.Object("food").AddComponent<ParticleSystem>();
    // With no speed of its own and a radius of 0, a particle is moved only by the script, and a
    // lifetime of 100 keeps it alive throughout the test.
    particles->settings.startSpeed = MinMaxValue(0);
    particles->settings.startLifetime = MinMaxValue(100);
    particles->settings.shape.radius = 0;
    // The stops lie on opposite sides of the food, so the second journey has to cross the whole
    // scene.
    page.Object("mouth").transform().SetPosition(Vector3(3, 0, 0));
    page.Object("stomach").transform().SetPosition(Vector3(-3, 0, 0));
    SceneObject& script = page.Object("Digestion");
    script.AddComponent<AudioSource>();
    auto& digestion = dynamic_cast<DigestedFoodScript&>(page.Script(
        script, "DigestedFoodScript",
        {{"food", Ref("food")}, {"descLabel", Ref(page.Label("desc").name)}, {"stops", {Ref("mouth"), Ref("stomach")}},
         {"descTexts", {"The mouth chews.", "The stomach churns."}}, {"travelSpeed", 20}}));
    // One clip for each stop, in the order of the stops and of the description texts.
    for (const char* clip : {"mouth", "stomach"})
        digestion.audioList.push_back(AudioClip::Create(clip, std::vector<float>(800, 0.0f), 1, 8000));
    test.RunFor(0.5);
    EXPECT_EQ(TextOf("desc"), "") << "the first journey starts after a second";
    // Adds up to 1.1 s, just past the initial second of waiting. Text and clip appear as the
    // journey starts, not when it arrives.
    test.RunFor(0.6);
    EXPECT_EQ(TextOf("desc"), "\tThe mouth chews.");
    EXPECT_EQ(script.GetComponent<AudioSource>()->clip->name, "mouth");
    test.RunFor(1);
    EXPECT_TRUE(particles->isPaused()) << "the first particle reached the mouth";
    EXPECT_FALSE(digestion.travelling);
    // The food rests at the mouth, so this tap starts the next journey and the particles run
    // again.
    page.TapAnywhere();
    EXPECT_TRUE(digestion.travelling);
    EXPECT_FALSE(particles->isPaused());
    // If this second tap counted, the journey would move on and the text would be that of the
    // mouth again.
    page.TapAnywhere();
    EXPECT_EQ(TextOf("desc"), "\tThe stomach churns.") << "a tap while travelling is ignored";
    test.RunFor(2);
    EXPECT_TRUE(particles->isPaused());
    // Both stops have been visited; the third journey has index 2, which leads back to stop 0.
    page.TapAnywhere();
    EXPECT_EQ(TextOf("desc"), "\tThe mouth chews.") << "the stops wrap";
}

// ---- maps and zooms ----------------------------------------------------------------------

TEST_F(ExploreTest, ALegendShowsExactlyWhileItsToggleIsOn) {
    auto* toggle = page.Object("toggle0").AddComponent<Toggle>();
    // Created inactive, so the first round of the loop has to show it.
    page.Object("legend0", nullptr, false);
    Component& map = page.Script(page.Object("Map"), "ARTerritoryPhController",
                                 {{"toggleList", {Ref("toggle0")}}, {"legendList", {Ref("legend0")}}});
    // On, off and on again covers both changes. The toggle is set first because the operation is
    // given only an index and has to read the state from the toggle.
    for (bool on : {true, false, true}) {
        toggle->SetIsOn(on);
        InvokeOperation(map, "ToggleLegend", Argument(0));
        EXPECT_EQ(Shown("legend0"), on);
    }
    // Index 5 lies outside the lists of one entry. Nothing is checked afterwards: the test passes
    // if the call returns normally.
    InvokeOperation(map, "ToggleLegend", Argument(5));
}

TEST_F(ExploreTest, TheNephronGrowsOutOfTheUrinarySystemAfterATapOnTheModel) {
    page.Box("urinary", Vector3(0));
    // Starts at size 0, so the growth measured at the end is due to the tap.
    page.Object("nephron").transform().SetLocalScale(Vector3(0));
    page.Object("ripple").AddComponent<ParticleSystem>();
    page.Script(page.Object("Zoom"), "NephronScaleToggleScript",
                {{"urinarySystem", Ref("urinary")}, {"nephron", Ref("nephron")}, {"touchRipple", Ref("ripple")}});
    test.RunFrames(1);
    EXPECT_TRUE(Shown("ripple"));
    EXPECT_FALSE(Shown("nephron"));
    test.Tap(Vector2(2, 2));
    EXPECT_TRUE(Shown("ripple")) << "a tap beside the model does nothing";
    page.TapOn("urinary");
    EXPECT_FALSE(Shown("ripple"));
    EXPECT_TRUE(Shown("nephron"));
    test.RunFor(1);
    EXPECT_FALSE(Shown("urinary"));
    // Uses a lower bound because the scale may still be slightly under 1 after the second has
    // passed.
    EXPECT_GT(Named("nephron")->transform().localScale().x, 0.99f);
}

TEST_F(ExploreTest, ATappedLandformMarkerNamesItsLandform) {
    SceneObject& marker = page.Box("marker", Vector3(0, 1, 0));
    page.Script(marker, "LandformIndicatorScript", {{"landformName", "Plateau"}, {"landformDesc", "A raised flat land."}});
    page.Script(page.Object("Landforms"), "LandformsScript",
                {{"nameLabel", Ref(page.Label("name").name)}, {"descLabel", Ref(page.Label("desc").name)}});
    test.RunFrames(1);
    // The marker stands at height 1. A forward vector without a vertical part means that it turns
    // towards the camera but does not tilt, and z near -1 shows the side the camera is on.
    const Vector3 forward = marker.transform().forward();
    EXPECT_NEAR(forward.y, 0, 1e-5) << "markers look at the camera at their own height";
    EXPECT_LT(forward.z, -0.99f);
    page.TapOn("marker");
    EXPECT_EQ(TextOf("name"), "Plateau");
    EXPECT_EQ(TextOf("desc"), "A raised flat land.");
}

// ---- cards, dress and persuasion ---------------------------------------------------------

TEST_F(ExploreTest, ACardOpensOnItsFirstTapAndClosesOnTheNext) {
    Animator& birthday = page.AnimatorWith(page.Object("birthday"), {"openCard", "closeCard"});
    Animator& christmas = page.AnimatorWith(page.Object("christmas"), {"openCard", "closeCard"});
    // Never tapped, but it fills index 1, so that the Christmas card stays at index 2 of the list.
    page.AnimatorWith(page.Object("valentine"), {"openCard", "closeCard"});
    page.Boxes({"BirthdayCard", "ValentineCard", "ChristmasCard"});
    page.Script(page.Object("Cards"), "ARCardOpenController",
                {{"cardList", {Ref("birthday"), Ref("valentine"), Ref("christmas")}}});
    // The birthday card is tapped first, third and fourth and so opens, closes and opens again.
    // The Christmas tap in between does not disturb this, which shows that each card remembers its
    // own state.
    for (const char* tap : {"BirthdayCard", "ChristmasCard", "BirthdayCard", "BirthdayCard"}) page.TapOn(tap);
    EXPECT_EQ(LessonFixture::TriggersSet(birthday), (std::vector<std::string>{"openCard", "closeCard", "openCard"}));
    EXPECT_EQ(LessonFixture::TriggersSet(christmas), std::vector<std::string>{"openCard"});
}

TEST_F(ExploreTest, NativeDressShowsTheCountrysChildOfEachHolderAndResetsTheFigures) {
    for (const char* holder : {"male", "female", "flag"}) {
        SceneObject& h = page.Object(holder);
        // The children are named holder and country joined by an underscore, such as "male_india".
        // The underscore is also how the loop below finds them.
        for (const char* country : {"china", "korea", "japan", "india", "netherlands"}) page.Object(std::string(holder) + "_" + country, &h);
    }
    // Turned beforehand, so that the missing rotation checked later proves a reset.
    Named("male")->transform().SetLocalEulerAngles(Vector3(0, 90, 0));
    Component& dress = page.Script(page.Object("Dress"), "ARNativeDressController",
                                   {{"maleHolder", Ref("male")}, {"femaleHolder", Ref("female")}, {"flagHolder", Ref("flag")}});
    InvokeOperation(dress, "ToggleParts", Argument(std::string("india")));
    std::string shown;
    // Collects in the order the objects have in the world, with a space after each name, also the
    // last. Every shown child is listed, so one left over from another country would fail the
    // comparison.
    for (const auto& o : World::Current().objects())
        if (o->name.find('_') != std::string::npos && o->activeInHierarchy()) shown += o->name + " ";
    EXPECT_EQ(shown, "male_india female_india flag_india ");
    EXPECT_EQ(Named("male")->transform().localRotation(), Quaternion(1, 0, 0, 0));
    InvokeOperation(dress, "ToggleParts", Argument(std::string("France")));
    EXPECT_TRUE(Shown("flag_india")) << "an unknown country changes nothing";
}

TEST_F(ExploreTest, PersuasiveAppealsLightTheTappedAppealAndStopTheRipples) {
    Json ripples = Json::array(), focus = Json::array();
    for (int i = 0; i < 3; ++i) {
        // Stopped at creation, so an effect found playing was started by the script.
        page.Object("ripple" + std::to_string(i)).AddComponent<ParticleSystem>()->Stop();
        page.Object("focus" + std::to_string(i)).AddComponent<ParticleSystem>()->Stop();
        ripples.push_back(Ref("ripple" + std::to_string(i)));
        focus.push_back(Ref("focus" + std::to_string(i)));
    }
    page.Boxes({"ethos", "pathos", "logos"});
    page.Script(page.Object("Appeals"), "PersonalDev_P124_Script",
                {{"txtDesc", Ref(page.Label("desc").name)}, {"touchRipples", ripples}, {"focusEffects", focus}});
    test.RunFrames(1);
    EXPECT_EQ(TextOf("desc"), "Tap the objects to read up on <color=yellow><b>Aristotle's Persuasive Appeals</b></color>!");
    // Joins the indexes of the playing systems: all three give "012" and none gives "".
    const auto playing = [](const std::string& prefix) {
        std::string on;
        for (int i = 0; i < 3; ++i)
            if (Named(prefix + std::to_string(i))->GetComponent<ParticleSystem>()->isPlaying()) on += std::to_string(i);
        return on;
    };
    EXPECT_EQ(playing("ripple"), "012");
    page.TapOn("pathos");
    EXPECT_EQ(playing("ripple"), "");
    EXPECT_EQ(playing("focus"), "1");
    EXPECT_NE(TextOf("desc").find("<b>Pathos</b>"), std::string::npos);
    page.TapOn("logos");
    // Ethos, pathos and logos are 0, 1 and 2. A result of just "2" means that the light on pathos
    // went out as well.
    EXPECT_EQ(playing("focus"), "2");
}

// ---- the globe grid ----------------------------------------------------------------------

TEST(GlobeGrid, MarkerNamesGiveTheirLongitudeAndLatitude) {
    // Each row holds a marker's name, its longitude and its latitude. The first number of the name
    // becomes the latitude and the second the longitude: "15 - 121 S" gives "121 S" and "15 T".
    // After the latitude, N turns into H, S into T and EQ into E. A number in brackets picks among
    // markers of the same name: "75 - 45 N" gives 45 S, with (1) 45 K and with (2) 135 K, while
    // (3) leads to 135 S.
    const std::vector<std::array<std::string, 3>> rows = {
        {"75 - 121 N", "121 S", "75 H"},     {"0 - 121 EQ", "121 S", "0 E"},    {"15 - 121 S", "121 S", "15 T"},
        {"45 - 121 S", "121 S", "45 T"},     {"75 - 180", "180", "75"},         {"75 - 90 N", "90 S", "75 H"},
        {"30 - 90 S", "90 S", "30 T"},       {"75 - 90 K", "90 K", "75"},       {"75 - 45 N", "45 S", "75 H"},
        {"45 - 45 N", " 45 S", "45 H"},      {"0 -  45 EQ", "45 S", "0 E"},     {"75 - 45 N (1)", "45 K", "75 H"},
        {"75 - 45 N (2)", "135 K", "75 H"},  {"60 - 45 S (3)", "135 S", "60 T"}, {"75 - 0 N", "0", "75 H"},
        {"90N", "0", "90 H"},                {"90S", "90 T", "0"},
    };
    for (const auto& [name, longitude, latitude] : rows) {
        const auto point = show_axispoints::Read(name);
        // An ASSERT, as the result is dereferenced right below; an unread name ends the test here.
        ASSERT_TRUE(point) << name;
        EXPECT_EQ(point->longitude, longitude) << name;
        EXPECT_EQ(point->latitude, latitude) << name;
    }
    // The form alone is not enough: "75 - 33 N" is built like a marker's name but has an unknown
    // longitude, and (7) is an unknown number in brackets.
    for (const char* notAMarker : {"Globe", "75 - 33 N", "75 - 45 N (7)", " - "}) EXPECT_FALSE(show_axispoints::Read(notAMarker)) << notAMarker;
}

TEST_F(ExploreTest, ThePointerEnteringAMarkerShowsItsLabels) {
    SceneObject& marker = page.Box("15 - 121 S", Vector3(0));
    marker.GetComponent<BoxCollider>()->isTrigger = true;
    SceneObject& pointer = page.Box("pointer", Vector3(5, 0, 0));
    // A trigger reports contact only if one of the two objects has a Rigidbody. Being kinematic,
    // the pointer stays where the test puts it.
    pointer.AddComponent<Rigidbody>()->isKinematic = true;
    page.Script(pointer, "show_axispoints", {{"longitudeLabel", Ref(page.Label("lon").name)}, {"latitudeLabel", Ref(page.Label("lat").name)}});
    // Lets some frames pass with the pointer 5 units away, so that the move below is a real entry
    // into the marker.
    test.RunFrames(2);
    pointer.transform().SetPosition(Vector3(0));
    // Gives physics time to notice the overlap. The labels then carry the texts that the table
    // above expects for this name.
    test.RunFor(0.2);
    EXPECT_EQ(TextOf("lon"), "121 S");
    EXPECT_EQ(TextOf("lat"), "15 T");
}

}  // namespace
