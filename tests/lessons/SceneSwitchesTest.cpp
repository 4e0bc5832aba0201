/*
 * Checks the scripts that switch parts of a lesson page on and off when boxes are tapped:
 * selecting, cycling, matching, turning, placing and growing. A test creates objects and tappable
 * boxes by name, attaches one script with references to them, clicks, and compares the names that
 * still show with an expected string. The script's fields mostly carry the same names as the
 * objects they refer to. Where a test hides objects itself, it does so after the script is
 * attached.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "lessons/common/LessonLabel.h"
#include "platform/engine/Transform.h"
#include "platform/engine/animation/AnimatorController.h"
#include "platform/engine/physics/Collider.h"
#include "toolkit/ARSlideshowController.h"
#include "support/LessonFixture.h"

using namespace engine;

namespace {

Json Ref(const std::string& name) { return {{"ref", name}}; }

class SceneSwitchesTest : public ::testing::Test {
protected:
    /// Objects of those names, all shown at first, as references by field name.
    Json Targets(std::initializer_list<std::string> names) {
        // Each name serves three times: as the object, as the script's field and as the reference
        // between them. The names therefore have to be the script's own field names.
        Json fields = Json::object();
        for (const std::string& n : names) {
            page.Object(n);
            fields[n] = Ref(n);
        }
        return fields;
    }
    static bool Shown(const std::string& name) {
        // Walks the world's objects directly, hidden ones included. The first object with the name
        // decides, an object under a hidden parent counts as hidden, and an unknown name gives
        // false, so a misspelt name looks just like a hidden object.
        for (const auto& o : World::Current().objects())
            if (o->name == name) return o->activeInHierarchy();
        return false;
    }
    /// Names of the given objects that show.
    static std::string ShownOf(std::initializer_list<std::string> names) {
        // The names come out in the order of the argument and not in the order they were shown, so
        // an expected string must follow the list passed in.
        std::string shown;
        for (const std::string& n : names)
            if (Shown(n)) shown += (shown.empty() ? "" : " ") + n;
        return shown;
    }
    LessonFixture page;
    TestWorld& test = page.test();
};

TEST_F(SceneSwitchesTest, SelectShowsTheTappedBoxsSceneAndAnUnknownNameChangesNothing) {
    page.Boxes({"box1", "box2", "box3", "lid"});
    page.Script(page.Object("Page"), "SceneSelectClick", Targets({"scene1", "scene2", "scene3"}));
    page.ClickOn("box2");
    EXPECT_EQ(ShownOf({"scene1", "scene2", "scene3"}), "scene2");
    page.TapOn("box3");
    EXPECT_EQ(ShownOf({"scene1", "scene2", "scene3"}), "scene3") << "a touch is a pointer press";
    // The lid is a real box whose name selects no scene, and the click at (2, 2) lands near the
    // screen's corner. Scene3 has to survive both.
    page.ClickOn("lid");
    test.Click(Vector2(2, 2));
    EXPECT_EQ(ShownOf({"scene1", "scene2", "scene3"}), "scene3");
}

TEST(SceneSwitchRows, SelectRowsShowWhatTheirNamesChoose) {
    // One case: the script type, its fields, the box to tap and the fields that must still show.
    // The shown names are joined in the order of fields, so both have to be written in the same
    // order.
    struct Row {
        const char* script;
        std::vector<std::string> fields;
        const char* tapped;
        const char* shown;
    };
    // The tapped name does not always lead to the scene of the same number: box1 shows scene2, and
    // compost_click's box 3 goes round to slide1. Names are matched as written, so the trailing
    // space in "Audiencia " belongs to the name.
    const std::vector<Row> rows = {
        {"SceneSelectClickPair", {"scene1", "scene2", "scene3"}, "box1", "scene2"},
        {"compost_click", {"slide1", "slide2", "slide3"}, "3", "slide1"},
        {"mrtlr", {"slide1", "slide2", "slide3", "slide4"}, "2", "slide3"},
        {"click_changeRoomColor", {"obj1", "obj2"}, "1", "obj2"},
        {"click_Reef", {"item1", "item2"}, "loctarget", "item2"},
        {"click_LoadFrame", {"frame1", "frame2", "frame3"}, "Audiencia ", "frame3"},
        {"click_ecobrick", {"obj1", "obj2", "obj3", "txt1a", "txt1b", "txt2", "txt3a", "txt3b"}, "2", "obj3 txt3a txt3b"},
        {"click_btnKarapatan", {"icon1", "icon2", "icon3", "hicon1", "hicon2", "hicon3"}, "Icon2", "icon1 icon3 hicon2"},
    };
    for (const Row& row : rows) {
        // Rows share names such as slide1 and obj1, so each gets a world of its own. With one
        // shared page, lookups by name could find objects left by an earlier row.
        LessonFixture fresh;
        Json fields = Json::object();
        for (const std::string& n : row.fields) fresh.Object(n), fields[n] = Ref(n);
        fresh.Box(row.tapped, Vector3(0));
        fresh.Script(fresh.Object("Page"), row.script, fields);
        fresh.ClickOn(row.tapped);
        std::string shown;
        for (const std::string& n : row.fields)
            if (FindObject(n)) shown += (shown.empty() ? "" : " ") + n;
        EXPECT_EQ(shown, row.shown) << row.script;
    }
}

TEST_F(SceneSwitchesTest, AdvanceMovesOneStepPerTapAndWrapsToTheFirst) {
    page.Boxes({"box1", "box2", "box3"});
    Json fields = Targets({"scene1", "scene2", "scene3"});
    for (const char* b : {"box1", "box2", "box3"}) fields[b] = Ref(b);
    page.Script(page.Object("Page"), "SceneCycleClick3", fields);
    // Leaves only the first box and its scene showing, which is the state the cycle starts from.
    for (const char* hide : {"box2", "scene2", "box3", "scene3"}) FindObject(hide)->SetActive(false);
    const std::vector<std::string> expected = {"box2 scene2", "box3 scene3", "box1 scene1"};
    for (const std::string& want : expected) {
        // Taps whichever box is showing, since each tap replaces the box as well as the scene. The
        // assertion below keeps a page with no visible box from being dereferenced.
        SceneObject* visible = nullptr;
        for (const char* b : {"box1", "box2", "box3"})
            if (Shown(b)) visible = FindObject(b);
        ASSERT_TRUE(visible);
        page.ClickOn(visible->name);
        EXPECT_EQ(ShownOf({"box1", "scene1", "box2", "scene2", "box3", "scene3"}), want);
    }
}

TEST_F(SceneSwitchesTest, StockPilesShowTheirThreeChildrenInTurnForever) {
    SceneObject& pile = page.Object("pile");
    for (const char* c : {"mask0", "mask1", "mask2"}) page.Object(c, &pile);
    page.Box("Stockpile", Vector3(0));
    page.Script(page.Object("Page"), "ChangeMask", {{"stockPile", Ref("pile")}});
    test.RunFrames(1);
    EXPECT_EQ(ShownOf({"mask0", "mask1", "mask2"}), "mask0");
    // Four taps on three children go past the end once, so the return to mask0 and the step after
    // it are both covered.
    for (const char* want : {"mask1", "mask2", "mask0", "mask1"}) {
        page.ClickOn("Stockpile");
        EXPECT_EQ(ShownOf({"mask0", "mask1", "mask2"}), want);
    }
}

TEST_F(SceneSwitchesTest, PairMatchingShowsTheAnswerForOneSecond) {
    page.Boxes({"1", "2", "3", "1a", "2a", "3a"});
    for (const char* n : {"h1", "h2", "h3", "h1a", "h2a", "h3a", "text1", "text2"}) page.Object(n);
    Json fields;
    // A braced list of three JSON objects becomes an array. These are not key and value pairs,
    // which nlohmann would turn into an object instead.
    fields["upperHighlights"] = {Ref("h1"), Ref("h2"), Ref("h3")};
    fields["lowerHighlights"] = {Ref("h1a"), Ref("h2a"), Ref("h3a")};
    fields["lowerBoxes"] = {Ref("1a"), Ref("2a"), Ref("3a")};
    fields["text1"] = Ref("text1");
    fields["text2"] = Ref("text2");
    page.Script(page.Object("Page"), "SixBoxMatchClick", fields);
    FindObject("text1")->SetActive(false);
    FindObject("text2")->SetActive(false);

    page.ClickOn("2");
    EXPECT_EQ(ShownOf({"h1", "h2", "h3", "h1a", "h2a", "h3a"}), "h2");
    page.ClickOn("2a");
    EXPECT_TRUE(Shown("text2")) << "\"2\" expects \"1a\"";
    test.RunFor(1.1);
    EXPECT_FALSE(Shown("text2"));
    // Box 2 is not tapped again after the wrong answer, so this passes only if the upper choice is
    // kept until the right lower box is tapped. Text1 stands for a right answer and text2 for a
    // wrong one.
    page.ClickOn("1a");
    EXPECT_TRUE(Shown("text1"));
    EXPECT_EQ(ShownOf({"h1a", "h2a", "h3a"}), "h1a");
    EXPECT_FALSE(FindObject("1a")->GetComponent<Collider>()->enabled) << "the lower boxes stop taking taps";
    // The texts stay for one second, so 1.1 s goes just past the moment they are hidden.
    test.RunFor(1.1);
    EXPECT_FALSE(Shown("text1"));
}

TEST_F(SceneSwitchesTest, DirectionsShowTheirPoseAndStepTextAndResetPutsThemBack) {
    page.Boxes({"front", "back", "left", "right", "resetpos"});
    Json fields = Targets({"idle", "resetme", "target1", "target2", "target3", "target4", "hfront", "hback", "hleft", "hright"});
    for (const char* b : {"front", "back", "left", "right"}) fields[b] = Ref(b);
    page.Label("steps");
    fields["txt_Steps"] = Ref("steps");
    page.Script(page.Object("Page"), "MoveDirectionClick", fields);
    page.ClickOn("left");
    EXPECT_EQ(LessonLabel::Text(FindObject("steps")), "Left");
    EXPECT_FALSE(Shown("idle"));
    EXPECT_FALSE(Shown("left"));
    // The left box gives way to its highlight hleft, and its pose is target1, so the targets are
    // not numbered in the order front, back, left, right.
    EXPECT_TRUE(Shown("target1") && Shown("hleft") && Shown("resetme"));
    page.ClickOn("resetpos");
    EXPECT_EQ(ShownOf({"idle", "front", "back", "left", "right", "target1", "hleft", "resetme"}), "idle front back left right");
}

TEST_F(SceneSwitchesTest, ACharacterTurnsToTheTappedDirectionsPlainOrHighlightedBox) {
    // Right is given as its highlighted box, hright, while the other three are plain boxes. The
    // first tap can then show that a highlighted box is accepted as well.
    page.Boxes({"front", "left", "hright", "back"});
    SceneObject& boy = page.Object("Boy");
    Animator& animator = page.AnimatorWith(boy, {});
    // The parameter is added to the controller first and Rebind follows, so the animator is set up
    // again with animationctr in place before the script is attached.
    animator.controller->parameters.push_back({"animationctr", AnimatorControllerParameterType::Int});
    animator.Rebind();
    page.Label("position");
    Json fields = Targets({"hfront", "hleft", "right", "hback"});
    for (const char* b : {"front", "left", "hright", "back"}) fields[b] = Ref(b);
    fields["anim"] = Ref("Boy");
    fields["txtposition"] = Ref("position");
    page.Script(boy, "DirectionAnimationControl", fields);
    page.ClickOn("hright");
    EXPECT_EQ(animator.GetInteger("animationctr"), 4);
    EXPECT_EQ(LessonLabel::Text(FindObject("position")), "RIGHT");
    EXPECT_EQ(ShownOf({"front", "hfront", "left", "hleft", "right", "hright", "back", "hback"}), "front left hright back");
    page.ClickOn("left");
    EXPECT_EQ(animator.GetInteger("animationctr"), 3);
    // Moving from right to left swaps both pairs: hright gives way to the plain right box, and
    // left to hleft. At most one direction is highlighted at a time.
    EXPECT_EQ(ShownOf({"front", "hfront", "left", "hleft", "right", "hright", "back", "hback"}), "front hleft right back");
}

TEST_F(SceneSwitchesTest, PlacedPiecesStayAndTapsAfterTheLastDoNothing) {
    SceneObject& pile = page.Object("pile");
    page.Object("cannon-red", &pile, false);
    page.Object("cannon-blue", &pile, false);
    page.Boxes({"red", "blue"});
    page.Script(page.Object("Page"), "PlayController", {{"stockPile", Ref("pile")}});
    test.RunFrames(1);
    EXPECT_EQ(ShownOf({"cannon-red", "cannon-blue"}), "cannon-red");
    // Taken before any tap, because a wrong tap shakes the box. It is the reference both for the
    // box coming to rest and for the place where the blue piece must end up.
    const Vector3 blueAt = FindObject("blue")->transform().position();
    page.ClickOn("blue");
    EXPECT_EQ(ShownOf({"cannon-red", "cannon-blue"}), "cannon-red") << "the wrong box";
    test.RunFor(2);
    EXPECT_NEAR(glm::distance(FindObject("blue")->transform().position(), blueAt), 0, 0.01f) << "the shake settles back";
    page.ClickOn("red");
    page.ClickOn("blue");
    EXPECT_EQ(ShownOf({"cannon-red", "cannon-blue"}), "cannon-red cannon-blue");
    // Exact equality, with no tolerance: the placed piece has to take over the box's position
    // itself.
    EXPECT_EQ(FindObject("cannon-blue")->transform().position(), blueAt);
    page.ClickOn("red");
    EXPECT_EQ(FindObject("cannon-blue")->transform().position(), blueAt) << "nothing moves after the last piece";
}

TEST_F(SceneSwitchesTest, SlideTextsFollowTheSlideshow) {
    auto& slideshow = page.Add<ARSlideshowController>(&page.Object("Slides", nullptr, false));
    Json fields = Targets({"txt1", "txt2", "txt3", "txt4", "txt5"});
    fields["slideshow"] = Ref("Slides");
    page.Script(page.Object("Page"), "textmesh_show", fields);
    test.RunFrames(1);
    EXPECT_EQ(ShownOf({"txt1", "txt2", "txt3", "txt4", "txt5"}), "txt1");
    // The index counts from 0 and the texts from 1, so index 3 belongs to txt4. The test sets the
    // index directly, and the script has to pick it up on the next frame.
    slideshow.nIndex = 3;
    test.RunFrames(1);
    EXPECT_EQ(ShownOf({"txt1", "txt2", "txt3", "txt4", "txt5"}), "txt4");
}

TEST_F(SceneSwitchesTest, PlantsGrowInFourPressesThenStop) {
    page.Script(page.Object("Page"), "plants_Grow", Targets({"step2", "step3", "step4", "step5"}));
    for (const char* s : {"step2", "step3", "step4", "step5"}) FindObject(s)->SetActive(false);
    // Step3 replaces step2, step4 joins step3, and then step5 joins step4 as step3 goes. The last
    // entry repeats the fourth because a fifth press must change nothing.
    const std::vector<std::string> after = {"step2", "step3", "step3 step4", "step4 step5", "step4 step5"};
    for (const std::string& want : after) {
        // There is no box on this page, so a press on the empty screen centre has to be enough to
        // move the plant on.
        test.Click(page.ScreenCentre());
        EXPECT_EQ(ShownOf({"step2", "step3", "step4", "step5"}), want);
    }
}

}  // namespace
