#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "lessons/common/LessonLabel.h"
#include "lessons/common/TransitionTimer.h"
#include "platform/engine/Messages.h"
#include "platform/engine/Transform.h"
#include "platform/engine/particles/ParticleSystem.h"
#include "platform/engine/render/Material.h"
#include "platform/engine/render/MeshRenderer.h"
#include "support/LessonFixture.h"

using namespace engine;

namespace {

Json Ref(const std::string& name) { return {{"ref", name}}; }

class ExploreTest : public ::testing::Test {
protected:
    /// count objects named prefix0.., each with a renderer of its own material, as a reference list.
    Json Parts(const std::string& prefix, int count) {
        Json list = Json::array();
        for (int i = 0; i < count; ++i) {
            SceneObject& part = page.Object(prefix + std::to_string(i));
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
    static SceneObject* Named(const std::string& name) {
        for (const auto& o : World::Current().objects())
            if (o->name == name) return o.get();
        return nullptr;
    }
    static bool Shown(const std::string& name) { return LessonFixture::Shows(Named(name)); }
    static std::string TextOf(const std::string& name) { return LessonLabel::Text(Named(name)); }
    /// "b" for each bright part, "f" for each faded one (after the transition).
    static std::string Brightness(const std::string& prefix, int count) {
        std::string marks;
        for (int i = 0; i < count; ++i) {
            const Color c = Named(prefix + std::to_string(i))->GetComponent<MeshRenderer>()->material()->color();
            marks += c == Color::White() ? 'b' : c == Color::Grey() ? 'f' : '?';
        }
        return marks;
    }
    /// The names of the shown objects among prefix0..prefix(count-1).
    static std::string ShownOf(const std::string& prefix, int count) {
        std::string shown;
        for (int i = 0; i < count; ++i)
            if (Shown(prefix + std::to_string(i))) shown += (shown.empty() ? "" : " ") + prefix + std::to_string(i);
        return shown;
    }
    LessonFixture page;
    TestWorld& test = page.test();
};

// ---- cell parts -------------------------------------------------------------------------

class CellTest : public ExploreTest {
protected:
    CellTest() {
        page.Object("panel");
        page.Label("desc");
        cell = &page.Script(page.Object("Cell"), "ARCellPartsController",
                            {{"LabelDesc", Ref("panel")}, {"txtDesc", Ref("desc")}, {"partsList", Parts("part", 31)},
                             {"LabelPlant", Ref(page.Label("plant").name)}, {"fTransitionTime", 0.5}});
        test.RunFrames(1);
    }
    void Toggle(const std::string& key) {
        InvokeOperation(*cell, "ToggleParts", Argument(key));
        test.RunFor(1);
    }
    Component* cell = nullptr;
};

TEST_F(CellTest, EachKeyBrightensItsPartsAndShowsItsTerm) {
    EXPECT_FALSE(Shown("panel")) << "no part chosen yet";
    struct Row {
        const char* key;
        int first, last;
        const char* term;
    };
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
        std::string want(31, 'f');
        for (int i = row.first; i <= row.last; ++i) want[static_cast<std::size_t>(i)] = 'b';
        EXPECT_EQ(Brightness("part", 31), want) << row.key;
        EXPECT_NE(TextOf("desc").find("<color=yellow><b>" + std::string(row.term) + "</b></color>"), std::string::npos) << row.key;
        EXPECT_TRUE(Shown("panel")) << row.key;
        EXPECT_EQ(Named("panel")->transform().localScale(), Vector3(0.009f)) << "the panel unfolded";
    }
}

TEST_F(CellTest, SeeAllBrightensEverythingAndHidesThePanelUntilAPartIsChosenAgain) {
    Toggle("nucleus");
    Toggle("seeall");
    EXPECT_EQ(Brightness("part", 31), std::string(31, 'b'));
    EXPECT_FALSE(Shown("panel"));
    EXPECT_EQ(TextOf("desc"), "");
    Toggle("nucleus");
    EXPECT_TRUE(Shown("panel"));
    EXPECT_NE(TextOf("desc").find("nucleus"), std::string::npos);
}

TEST_F(CellTest, TheSameKeyTwiceDoesNotRestartAndAnUnknownKeyChangesNothing) {
    Toggle("vacuole");
    const std::string text = TextOf("desc");
    InvokeOperation(*cell, "ToggleParts", Argument(std::string("vacuole")));
    EXPECT_TRUE(dynamic_cast<TransitionTimer*>(cell)->Idle());
    InvokeOperation(*cell, "ToggleParts", Argument(std::string("golgi")));
    test.RunFor(1);
    EXPECT_EQ(TextOf("desc"), text);
    EXPECT_EQ(Brightness("part", 31).substr(24, 2), "bb");
}

// ---- steam engine ------------------------------------------------------------------------

TEST_F(ExploreTest, SteamEngineStepsThroughItsPartsOneTapPerFinishedTransition) {
    page.Object("panel");
    page.Label("desc");
    page.Object("ripple").AddComponent<ParticleSystem>();
    Json insides = Json::array();
    for (int i = 0; i < 4; ++i) insides.push_back(Ref(page.Object("inside" + std::to_string(i)).name));
    page.Script(page.Object("Engine"), "ARSteamEngineController",
                {{"LabelDesc", Ref("panel")}, {"txtDesc", Ref("desc")}, {"partsList", Parts("part", 18)},
                 {"internalsList", insides}, {"partTouch", Ref("ripple")}, {"fTransitionTime", 0.5}});
    test.RunFrames(1);
    EXPECT_EQ(ShownOf("inside", 4), "");
    struct Step {
        const char* term;
        const char* bright;
        const char* inside;
        const char* hidden;
    };
    const std::vector<Step> steps = {
        {"pump", "bbbbbfffffffffffff", "inside0", "part0 part1"},
        {"boiler", "fffffbbbbfffffffff", "inside1", "part5"},
        {"turbine", "fffffffffbbbbbffff", "inside2", "part9 part10 part11 part12"},
        {"condenser", "ffffffffffffffbbbb", "inside3", "part14"},
        {"steam engine", "bbbbbbbbbbbbbbbbbb", "", ""},
    };
    for (const Step& step : steps) {
        page.TapAnywhere();
        page.TapAnywhere();  // during the transition: ignored
        test.RunFor(1);
        EXPECT_NE(TextOf("desc").find("<b>" + std::string(step.term) + "</b>"), std::string::npos) << step.term;
        EXPECT_EQ(Brightness("part", 18), step.bright) << step.term;
        EXPECT_EQ(ShownOf("inside", 4), step.inside) << step.term;
        std::string hidden;
        for (int i : {0, 1, 5, 9, 10, 11, 12, 14})
            if (!Shown("part" + std::to_string(i))) hidden += (hidden.empty() ? "" : " ") + ("part" + std::to_string(i));
        EXPECT_EQ(hidden, step.hidden) << step.term;
        EXPECT_EQ(Shown("ripple"), step.inside == std::string()) << step.term;
    }
    EXPECT_TRUE(Named("ripple")->GetComponent<ParticleSystem>()->isPlaying()) << "the overview invites a tap again";
}

// ---- solar system ------------------------------------------------------------------------

class SolarTest : public ExploreTest {
protected:
    SolarTest() {
        const std::vector<std::string> bodies = {"Mercury", "Venus", "Earth", "Mars", "Jupiter", "Saturn", "Uranus", "Neptune", "Sun"};
        Json orbits = Json::array(), planets = Json::array(), hitboxes = Json::array(), speeds = Json::array();
        float x = -4;
        for (const std::string& b : bodies) {
            SceneObject& orbit = page.Object(b + "Orbit");
            page.Object(b, &orbit).transform().SetPosition(Vector3(x, 0, 0));
            page.Box("toggle" + b, Vector3(0, 5, 0));
            orbits.push_back(Ref(b + "Orbit")), planets.push_back(Ref(b)), hitboxes.push_back(Ref("toggle" + b));
            speeds.push_back({10, 0});
            x += 1;
        }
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
    EXPECT_NEAR(Named("toggleEarth")->transform().position().x, -2, 1e-4) << "hitboxes follow their planets";
    const std::vector<std::pair<std::string, int>> rows = {{"Mercury", 0}, {"Earth", 2}, {"Neptune", 7}, {"Sun", 8}};
    for (const auto& [body, label] : rows) {
        page.TapOn("toggle" + body);
        EXPECT_EQ(ShownOf("label", 9), "label" + std::to_string(label)) << body;
        EXPECT_EQ(TextOf("planet"), body);
        EXPECT_TRUE(Shown("panel"));
    }
    page.TapOn("toggleEarth");
    EXPECT_EQ(TextOf("about"), "This is the planet that can sustain life.");
}

TEST_F(SolarTest, AnotherColliderHidesTheLabelsAndShowsThePanelWithItsPreviousTexts) {
    page.TapOn("toggleMars");
    page.TapOn("asteroid");
    EXPECT_EQ(ShownOf("label", 9), "");
    EXPECT_TRUE(Shown("panel"));
    EXPECT_EQ(TextOf("planet"), "Mars");
}

}  // namespace
