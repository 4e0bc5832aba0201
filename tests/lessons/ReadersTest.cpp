/*
 * Checks the lesson readers, which step through a list of page texts and may show a model,
 * highlights or a sound with each page. The fixture builds a description label and a counter
 * label, fills in the fields the readers share and attaches the reader under test by type name.
 * Pages are turned by invoking FlipPage by name with a signed step, the way a button would, and
 * the labels and objects are then read back.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "lessons/common/LessonLabel.h"
#include "platform/engine/Messages.h"
#include "platform/engine/Transform.h"
#include "platform/engine/particles/ParticleSystem.h"
#include "support/LessonFixture.h"

using namespace engine;

namespace {

Json Ref(const std::string& name) { return {{"ref", name}}; }

class ReadersTest : public ::testing::Test {
protected:
    // The labels are created first because the reader's fields refer to them by name. The extra
    // fields come in by value, so adding the shared ones leaves the caller's object alone; an
    // extra field named txtDesc, txtPgNum or descList would be overwritten.
    Component& Reader(const std::string& type, int pages, Json extra = Json::object()) {
        page.Label("desc");
        page.Label("counter");
        Json texts = Json::array();
        for (int i = 1; i <= pages; ++i) texts.push_back("page " + std::to_string(i));
        extra["txtDesc"] = Ref("desc");
        extra["txtPgNum"] = Ref("counter");
        extra["descList"] = texts;
        return page.Script(page.Object("Reader"), type, extra);
    }
    static std::string Shows(const char* label) { return LessonLabel::Text(FindObject(label)); }
    LessonFixture page;
    TestWorld& test = page.test();
};

TEST_F(ReadersTest, PagesWrapBothWaysWithTheCountOnTheCounter) {
    Component& reader = Reader("OralComm_P9_Script", 10);
    EXPECT_EQ(Shows("counter"), "1 / 10");
    EXPECT_EQ(Shows("desc"), "page 1");
    // A step of -1 from the first page has to land on the last, page 10, and the step of 1 after
    // it returns to page 1.
    InvokeOperation(reader, "FlipPage", Argument(-1));
    EXPECT_EQ(Shows("counter"), "10 / 10");
    EXPECT_EQ(Shows("desc"), "page 10");
    InvokeOperation(reader, "FlipPage", Argument(1));
    EXPECT_EQ(Shows("counter"), "1 / 10");
}

TEST_F(ReadersTest, ModelReadersShowThePagesModelPoppingIn) {
    SceneObject& holder = page.Object("holder");
    Json models = Json::array();
    for (const char* m : {"m1", "m2", "m3"}) page.Object(m, &holder), models.push_back(Ref(m));
    Component& reader = Reader("PersonalDev_P30_Script", 3, {{"modelList", models}, {"modelContainer", Ref("holder")}, {"fTransitionTime", 0.9}});
    EXPECT_EQ(Shows("counter"), "1 / 3");
    InvokeOperation(reader, "FlipPage", Argument(1));
    // FindObject finds nothing for a hidden object, so it doubles as the visibility check here.
    EXPECT_FALSE(FindObject("m1"));
    EXPECT_TRUE(FindObject("m2"));
    // A third of the 0.9 s transition is 0.3 s. At 0.1 s the holder is still growing, and at 0.4 s
    // in total it must have reached full size.
    test.RunFor(0.1);
    EXPECT_LT(holder.transform().localScale().x, 0.6f) << "popping in";
    test.RunFor(0.3);
    EXPECT_FLOAT_EQ(holder.transform().localScale().x, 1.0f) << "three times as fast as the transition";
}

TEST_F(ReadersTest, TheGarmentReaderIntroducesAllHighlightsThenOneGarmentAPage) {
    Json models = Json::array(), highlights = Json::array();
    for (const char* m : {"cap", "shawl", "robe"}) {
        page.Object(m);
        models.push_back(Ref(m));
        page.Object(std::string(m) + "Glow").AddComponent<ParticleSystem>();
        highlights.push_back(Ref(std::string(m) + "Glow"));
    }
    Component& reader = Reader("WorldReligions_P47_Script", 4, {{"modelList", models}, {"wearList", highlights}});
    // Joins the playing highlights in a fixed order with single spaces, so one string comparison
    // shows both which ones play and that no other does.
    const auto playing = [] {
        std::string names;
        for (const char* m : {"capGlow", "shawlGlow", "robeGlow"})
            if (FindObject(m)->GetComponent<ParticleSystem>()->isPlaying()) names += std::string(names.empty() ? "" : " ") + m;
        return names;
    };
    EXPECT_EQ(Shows("counter"), "1 / 4");
    EXPECT_EQ(playing(), "capGlow shawlGlow robeGlow");
    EXPECT_FALSE(FindObject("cap") || FindObject("shawl") || FindObject("robe")) << "no garment on the first page";
    InvokeOperation(reader, "FlipPage", Argument(1));
    EXPECT_EQ(playing(), "capGlow");
    EXPECT_TRUE(FindObject("cap") && !FindObject("shawl"));
    // Two steps back from page 2 of 4 pass the first page and land on page 4. Page 1 is the
    // introduction, so page 4 belongs to the third garment.
    InvokeOperation(reader, "FlipPage", Argument(-2));
    EXPECT_EQ(playing(), "robeGlow") << "wrapped to the last page";
}

TEST_F(ReadersTest, NarratedReadersTurnSilentlyWithoutASoundManager) {
    Component& reader = Reader("IntroPhil_P6_Script", 4);
    InvokeOperation(reader, "FlipPage", Argument(1));
    EXPECT_EQ(Shows("counter"), "2 / 4");
    EXPECT_EQ(test.log().Count(LogLevel::Warning), 0);
}

TEST_F(ReadersTest, TheDescriptionFacesTheViewer) {
    Reader("PersonalDev_P20_Script", 4);
    SceneObject* desc = FindObject("desc");
    desc->transform().SetPosition(Vector3(3, 0, 0));
    test.RunFrames(1);
    // The direction runs from the camera to the label, so the label's forward axis must point away
    // from the viewer. For two unit vectors a dot product of 1 means the same direction.
    const Vector3 away = glm::normalize(desc->transform().position() - page.camera().transform().position());
    EXPECT_NEAR(glm::dot(desc->transform().forward(), away), 1.0f, 1e-4f);
}

}  // namespace
