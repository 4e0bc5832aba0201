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

}  // namespace
