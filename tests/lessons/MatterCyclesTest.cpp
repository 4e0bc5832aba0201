// Phases and cycles: the moon's phases and the seasons on a turning orbit, the
// shadow and sunrise drags, the eclipses, the hourglass, the hills in the dry
// season and the pages that rest after a tap.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "lessons/common/LessonLabel.h"
#include "lessons/matter/AR4StrokeEngineController.h"
#include "lessons/matter/ARChocolateHillsController.h"
#include "lessons/matter/ARHourglassController.h"
#include "lessons/matter/ARMoonController.h"
#include "lessons/matter/ARSeasonsController.h"
#include "lessons/matter/ARShadowController.h"
#include "lessons/matter/EclipseToggle.h"
#include "lessons/matter/SunriseSunsetScript.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/engine/particles/ParticleSystem.h"
#include "platform/engine/render/Material.h"
#include "platform/engine/render/Screen.h"
#include "support/LessonFixture.h"

using namespace engine;

namespace {

using nlohmann::json;

// The braces build a JSON object, {"ref": name}, the form in which the scripts' fields below point
// at a scene object by its name.
json Ref(const std::string& name) { return {{"ref", name}}; }

class MatterCyclesTest : public ::testing::Test {
protected:
    // The page is declared before the reference that is taken from it, because members are built
    // in the order of their declaration.
    LessonFixture page;
    TestWorld& test = page.test();

    /// A finger held at the centre, moved sideways by each step in turn, then lifted.
    void DragSideways(std::initializer_list<float> steps) {
        // The steps add up: each one moves the finger on from where the last left it, so {-100,
        // -100} ends 200 to the left of the centre. The lift has to happen at that last point, or
        // it would add a movement of its own.
        Vector2 at = page.ScreenCentre();
        test.HoldTouch(at);
        for (float dx : steps) test.MoveTouch(at += Vector2(dx, 0));
        test.LiftTouch(at);
    }
    // The angle is read in the range from 0 to 360, so a turn of 5 degrees below zero is compared
    // as 355 and not as -5.
    static float YAngle(const SceneObject& object) { return object.transform().localEulerAngles().y; }
    static std::string TextOf(const SceneObject& label) { return LessonLabel::Text(&label); }
};

// ---- the moon's phases ------------------------------------------------------------

TEST_F(MatterCyclesTest, EveryMoonPhaseBoundaryTakesTheSideOfItsComparison) {
    // The four main phases own both of their ends and the phases between them take what is left.
    // So 20 is still the new moon and 20.5 the waning crescent, while 160 and 200 both belong to
    // the full moon. The new moon spans zero, which is why it stands at both ends of the table.
    const struct {
        float theta;
        const char* title;
    } rows[] = {
        {0, "New Moon"},           {20, "New Moon"},          {20.5f, "Waning Crescent Moon"},
        {69.9f, "Waning Crescent Moon"}, {70, "Last Quarter Moon"}, {110, "Last Quarter Moon"},
        {110.5f, "Waning Gibbous Moon"}, {159.9f, "Waning Gibbous Moon"}, {160, "Full Moon"},
        {200, "Full Moon"},        {200.5f, "Waxing Gibbous Moon"}, {249.9f, "Waxing Gibbous Moon"},
        {250, "First Quarter Moon"}, {290, "First Quarter Moon"}, {290.5f, "Waxing Crescent Moon"},
        {339.9f, "Waxing Crescent Moon"}, {340, "New Moon"},  {360, "New Moon"},
    };
    // The title carries its bold tags. The angle is printed with a failure, since a loop would not
    // otherwise tell which row broke.
    for (const auto& row : rows)
        EXPECT_EQ(ARMoonController::PhaseAt(row.theta).title, std::string("<b>") + row.title + "</b>") << row.theta;
    // 180 lies in the middle of the full moon's 160 to 200, and 300 in the waxing crescent's
    // stretch between 290 and 340.
    EXPECT_EQ(ARMoonController::PhaseAt(180).sentence, "The entire lighted side of the moon is visible.");
    EXPECT_EQ(ARMoonController::PhaseAt(300).sentence, "A small portion of the moon is increasingly lighted.");
}

TEST_F(MatterCyclesTest, TheMoonOrbitPausesUnderAFingerFollowsItsDragAndWrapsAcrossZero) {
    SceneObject& orbit = page.Object("MoonOrbit");
    SceneObject& phase = page.Label("PhaseLabel");
    SceneObject& description = page.Label("DescLabel");
    // The inset starts inactive, so finding it active once the script is there shows that the
    // script switched it on.
    SceneObject& inset = page.Object("PhaseCam", nullptr, false);
    auto& moon = dynamic_cast<ARMoonController&>(page.Script(
        page.Object("Moon"), "ARMoonController",
        {{"MoonOrbit", Ref("MoonOrbit")}, {"revolveSpeed", 30}, {"PhaseLabel", Ref("PhaseLabel")},
         {"DescLabel", Ref("DescLabel")}, {"PhaseCam", Ref("PhaseCam")}}));
    EXPECT_TRUE(inset.activeInHierarchy());
    EXPECT_EQ(TextOf(phase), "");

    // Five degrees is less than the coming drag of 10, which makes that drag cross zero.
    orbit.transform().SetLocalEulerAngles(Vector3(0, 5, 0));
    const Vector2 centre = page.ScreenCentre();
    // The orbit would turn 30 degrees a second if left alone. The tolerance of 0.01 equals a third
    // of a millisecond of that, so a revolution that went on under the finger would show.
    test.HoldTouch(centre);
    EXPECT_TRUE(moon.pauseOrbit);
    EXPECT_NEAR(YAngle(orbit), 5, 0.01f) << "a held finger stops the revolution";
    // One pixel turns the orbit by one degree, and a finger going right lowers the angle.
    test.MoveTouch(centre + Vector2(10, 0));
    EXPECT_NEAR(YAngle(orbit), 355, 0.01f) << "5 - 10 wraps to 355";
    // 355 falls in the part of the new moon between 340 and 360, so the labels have to be right
    // after the wrap as well.
    EXPECT_EQ(TextOf(phase), "<b>New Moon</b>");
    EXPECT_EQ(TextOf(description), "The dark side of the moon is facing Earth.");
    test.MoveTouch(centre + Vector2(-290, 0));  // 355 + 300 = 655, that is 295
    EXPECT_NEAR(YAngle(orbit), 295, 0.01f);
    EXPECT_EQ(TextOf(phase), "<b>Waxing Crescent Moon</b>");
    test.LiftTouch(centre + Vector2(-290, 0));

    // From 295 a second at 30 degrees a second leads to 265, inside the first quarter's 250 to
    // 290. The wide tolerance of one degree leaves room for the length of a frame.
    test.RunFor(1);
    EXPECT_FALSE(moon.pauseOrbit);
    EXPECT_NEAR(YAngle(orbit), 265, 1) << "the orbit's angle decreases by revolveSpeed a second";
    EXPECT_EQ(TextOf(phase), "<b>First Quarter Moon</b>");

    // The inset follows the script's enabled state in both directions, not just at the start.
    moon.SetEnabled(false);
    EXPECT_FALSE(inset.activeInHierarchy());
    moon.SetEnabled(true);
    EXPECT_TRUE(inset.activeInHierarchy());
}

// ---- the seasons ------------------------------------------------------------------

TEST_F(MatterCyclesTest, TheSouthernSeasonIsAlwaysTheOppositeOfTheNorthernOne) {
    // Each season keeps its upper end and hands over just after it: 110 is still the northern
    // spring and 110.5 is winter. Summer lies on both sides of zero, up to 20 and again from just
    // past 290.
    const struct {
        float theta;
        const char* north;
        const char* south;
    } rows[] = {
        {0, "Summer", "Winter"},   {20, "Summer", "Winter"}, {21, "Spring", "Autumn"},  {110, "Spring", "Autumn"},
        {110.5f, "Winter", "Summer"}, {200, "Winter", "Summer"}, {200.5f, "Autumn", "Spring"},
        {290, "Autumn", "Spring"}, {290.5f, "Summer", "Winter"}, {360, "Summer", "Winter"},
    };
    for (const auto& row : rows) {
        const auto labels = ARSeasonsController::LabelsAt(row.theta);
        // The name is searched between the bracket that ends its colour tag and the one that opens
        // the closing tag. This matches the whole word, whatever colour the season has.
        EXPECT_NE(labels.north.find(std::string(">") + row.north + "<"), std::string::npos) << row.theta;
        EXPECT_NE(labels.south.find(std::string(">") + row.south + "<"), std::string::npos) << row.theta;
    }
    const auto summer = ARSeasonsController::LabelsAt(0);
    // The full text is pinned for both hemispheres here, because the loop above looks at no more
    // than the season's name. The larger area goes with the longer day, shown by the sign between
    // Day and Night.
    EXPECT_EQ(summer.north,
              "Current Season: <b><color=#FFFF87FF>Summer</color></b>\nArea facing the sun: "
              "<color=#FFFF87FF>Larger</color>\nLength of day: Day <b><color=#FFFF00FF>></color></b> Night");
    EXPECT_EQ(summer.south,
              "Current Season: <b><color=#87FAFFFF>Winter</color></b>\nArea facing the sun: "
              "<color=#87FAFFFF>Smaller</color>\nLength of day: Day <b><color=#FFFF00FF><</color></b> Night");
    // At 100 the north has spring and the south autumn. The area is then equal and has no colour
    // tag, unlike in summer and winter.
    EXPECT_EQ(ARSeasonsController::LabelsAt(100).south,
              "Current Season: <b><color=#E1AA28FF>Autumn</color></b>\nArea facing the sun: Equal\nLength of day: "
              "Day <b><color=#FFFF00FF>=</color></b> Night");
}

TEST_F(MatterCyclesTest, TheSeasonsPageHidesTheDiagramFromTheARCameraWhileItRunsAndTheEarthKeepsItsTilt) {
    SceneObject& root = page.Object("Seasons");
    // The point hangs under the orbit and is carried round by it. The earth model hangs beside the
    // orbit, under the root, so it does not inherit the turning, and its place has to be set by
    // the script.
    SceneObject& orbit = page.Object("EarthOrbit", &root);
    SceneObject& point = page.Object("EarthPos", &orbit);
    point.transform().SetLocalPosition(Vector3(2, 0, 0));
    SceneObject& earth = page.Object("EarthModel", &root);
    earth.transform().SetLocalEulerAngles(Vector3(0, 0, 23.5f));
    // This is a copy taken before the script exists, to compare with the rotation after the earth
    // has moved.
    const Quaternion tilt = earth.transform().rotation();
    page.Label("NLabel", &root);
    page.Label("SLabel", &root);
    page.Object("SeasonCam", &root, false);
    // The script sits on the root itself, so destroying the root later takes the script along with
    // the page.
    page.Script(root, "ARSeasonsController",
                {{"EarthOrbit", Ref("EarthOrbit")}, {"revolveSpeed", 45}, {"EarthModel", Ref("EarthModel")},
                 {"EarthPos", Ref("EarthPos")}, {"NLabel", Ref("NLabel")}, {"SLabel", Ref("SLabel")},
                 {"SeasonCam", Ref("SeasonCam")}});
    // The mask has one bit per layer. Clearing bit 8 of a mask with all bits set leaves -257,
    // which hides that one layer from the camera.
    EXPECT_EQ(page.camera().cullingMask, ~(1 << 8)) << "every layer but \"Diagram\"";

    test.RunFor(1);
    // The earth has to sit on the moving point, and that point has to have left its start. At a
    // radius of 2, a turn of 15 degrees already moves it by 2 x 2 x sin(7.5), about 0.52, so a
    // small turn passes the second check.
    EXPECT_LT(glm::length(earth.transform().position() - point.transform().position()), 1e-4f);
    EXPECT_GT(glm::length(earth.transform().position() - Vector3(2, 0, 0)), 0.5f) << "the earth went round";
    // A quaternion and its negative stand for the same rotation, hence the absolute value. A dot
    // product of 0.9999 allows a difference of about 1.6 degrees.
    EXPECT_GT(std::abs(glm::dot(earth.transform().rotation(), tilt)), 0.9999f) << "its tilt keeps its direction";
    EXPECT_NE(TextOf(*FindObject("NLabel")), "");

    Destroy(&root);  // the page is lost
    // One frame passes so that the destruction can take effect before the mask is read. A mask of
    // -1 has every bit set.
    test.RunFrames(1);
    EXPECT_EQ(page.camera().cullingMask, -1) << "the AR camera draws every layer again";
}

TEST_F(MatterCyclesTest, ASeasonsPageLostBeforeItsEnablerRanStillGivesTheARCameraItsLayersBack) {
    // The root is inactive while the component is added, which leaves time to clear its enabled
    // flag before the activation further down.
    SceneObject& root = page.Object("Seasons", nullptr, false);
    auto* seasons = root.AddComponent<ARSeasonsController>();
    seasons->enabled = false;  // saved disabled, waiting for its enabler
    root.SetActive(true);
    // The mask changes on activation although the component is disabled. Giving the layers back
    // can therefore not depend on the component having been enabled, and the last check holds it
    // to that.
    EXPECT_EQ(page.camera().cullingMask, ~(1 << 8));
    Destroy(&root);
    test.RunFrames(1);
    EXPECT_EQ(page.camera().cullingMask, -1);
}

// ---- the shadow and the sun's course -----------------------------------------------

TEST_F(MatterCyclesTest, TheSunStaysWithinFiftyDegreesOfOverhead) {
    // A turn is first brought into the range from 0 to 360: -10 becomes 350, and 400 becomes 40.
    // From 0 to 50 and from 310 up it is kept. The turns between go to one of the two limits, and
    // the change lies between 204 and 205, not halfway at 180. So -100 becomes 260 and ends at
    // 310.
    const struct {
        float turn, sun;
    } rows[] = {{0, 0},     {50, 50},   {50.5f, 50}, {200, 50},  {204, 50}, {205, 310},
                {210, 310}, {309, 310}, {310, 310},  {-10, 350}, {-100, 310}, {400, 40}};
    for (const auto& row : rows) EXPECT_FLOAT_EQ(ARShadowController::Allowed(row.turn), row.sun) << row.turn;

    SceneObject& pivot = page.Object("SunPivot");
    // With a multiplier of 1 a pixel is a degree, so the expected angles can be read off the
    // drags.
    page.Script(page.Object("Shadow"), "ARShadowController", {{"sunPivot", Ref("SunPivot")}, {"moveMultiplier", 1}});
    DragSideways({40});
    EXPECT_NEAR(pivot.transform().localEulerAngles().z, 320, 0.01f) << "0 - 40";
    // The second drag goes on from where the first one left the sun: 320 - 20 = 300, which is in
    // the forbidden part and is moved to the limit.
    DragSideways({20});
    EXPECT_NEAR(pivot.transform().localEulerAngles().z, 310, 0.01f) << "300 lands on 310";
}

TEST_F(MatterCyclesTest, TheSunRisesAtSeventyFiveAndSetsNearMinusSeventyFive) {
    // Both ends, 0.2 and 0.8, belong to the day. The argument is a share of the sun's course, not
    // an angle.
    EXPECT_EQ(SunriseSunsetScript::MomentAt(0.19f), "Sunrise");
    EXPECT_EQ(SunriseSunsetScript::MomentAt(0.2f), "Day");
    EXPECT_EQ(SunriseSunsetScript::MomentAt(0.8f), "Day");
    EXPECT_EQ(SunriseSunsetScript::MomentAt(0.81f), "Sunset");

    SceneObject& pivot = page.Object("SunPivot");
    SceneObject& moment = page.Label("Moment");
    auto& sun = dynamic_cast<SunriseSunsetScript&>(
        page.Script(page.Object("Sky"), "SunriseSunsetScript",
                    {{"sunPivot", Ref("SunPivot")}, {"momentLabel", Ref("Moment")},
                     {"skyGradient", {{"colorKeys", {{{"color", "#FF8000"}, {"time", 0}}, {{"color", "#0000FF"}, {"time", 1}}}}}}}));
    // The sky material is not among the JSON fields. It is assigned before the first frame runs,
    // so that the script has it when it colours the sky.
    sun.skyMaterial = std::make_shared<Material>("Standard");
    test.RunFrames(1);
    EXPECT_NEAR(pivot.transform().localEulerAngles().z, 75, 0.01f);
    EXPECT_EQ(TextOf(moment), "Sunrise");

    // Each step of 100 pixels moves the target by 35 degrees: 75, 40, 5, -30, -65. A fifth step
    // would lead to -100, which is why the next drag changes nothing.
    DragSideways({-100, -100, -100, -100});  // 0.35 x -400 = -140: the target becomes -65
    EXPECT_FLOAT_EQ(sun.targetAngle, -65);
    DragSideways({-100});  // -100 is past the limit: refused
    EXPECT_FLOAT_EQ(sun.targetAngle, -65);
    // The drag sets a target and the pivot follows it over time, so the test waits before it reads
    // the pivot. The angle is then read as -65 + 360 = 295.
    test.RunFor(5);
    EXPECT_NEAR(pivot.transform().localEulerAngles().z, 295, 0.1f) << "-65";
    EXPECT_EQ(TextOf(moment), "Sunset");
    // Between the two keys the sky goes from orange to blue, so red falls from 1 to 0 while blue
    // rises from 0 to 1. Blue above 0.9 and red below 0.1 both mean that the course is more than
    // nine tenths over.
    const Color sky = sun.skyMaterial->color();
    EXPECT_GT(sky.b, 0.9f);
    EXPECT_LT(sky.r, 0.1f);
}

// ---- eclipses -----------------------------------------------------------------------

TEST_F(MatterCyclesTest, TheEclipseStopsOnItsSideOfTheOrbit) {
    // The solar side counts as reached over a wide span, from just past 178 up to 358, and the
    // lunar side from just past 358. A moon leaving 179 for the lunar side is thus not there yet,
    // and neither is one that crosses 0 on its way back to the solar side.
    const struct {
        bool solar;
        float angle;
        bool reached;
    } rows[] = {{true, 178, false},  {true, 178.5f, true}, {true, 358, true},  {true, 359, false},
                {true, 0, false},    {false, 358, false},  {false, 358.5f, true}, {false, 179, false}};
    for (const auto& row : rows) EXPECT_EQ(EclipseToggle::Reached(row.solar, row.angle), row.reached) << row.angle;
}

TEST_F(MatterCyclesTest, ATouchTurnsTheMoonToTheOtherEclipseAndTapsWhileItTurnsAreIgnored) {
    SceneObject& root = page.Object("Eclipse");
    SceneObject& orbit = page.Object("MoonOrbit", &root);
    // At 179 the moon already stands on the solar side, so the page opens with the solar eclipse
    // and does not have to turn first.
    orbit.transform().SetLocalEulerAngles(Vector3(0, 179, 0));
    json fields = {{"moonOrbit", Ref("MoonOrbit")}, {"POIScaleMultiplier", 2}};
    // The objects bear the names of the script's fields, so one loop can make each object and fill
    // in the field that refers to it.
    for (const char* name : {"solarSunlight", "moonUmbra", "moonPenumbra", "lunarSunlight", "earthUmbra",
                             "earthPenumbra", "umbraLabel", "penumbraLabel"}) {
        page.Object(name, &root);
        fields[name] = Ref(name);
    }
    for (const char* name : {"solarUmbraPoint", "solarPenumbraPoint", "lunarUmbraPoint", "lunarPenumbraPoint"}) {
        page.Object(name, &root).transform().SetPosition(Vector3(std::string(name).find("Pen") ? 1.0f : -1.0f, 0, 0));
        fields[name] = Ref(name);
    }
    // This point gets a place of its own, so that a label following it can be told from one that
    // follows another point.
    FindObject("lunarUmbraPoint")->transform().SetPosition(Vector3(-2, 1, 0));
    page.Label("eclipseText", &root);
    fields["eclipseText"] = Ref("eclipseText");
    auto& eclipse = dynamic_cast<EclipseToggle&>(page.Script(root, "EclipseToggle", fields));
    test.RunFrames(1);
    const auto shown = [](const char* name) { return LessonFixture::Shows(FindObject(name)); };
    EXPECT_TRUE(shown("solarSunlight") && shown("moonUmbra") && !shown("lunarSunlight") && !shown("earthUmbra"));
    EXPECT_EQ(TextOf(*FindObject("eclipseText")), "A <b>Solar</b> Eclipse");
    // The label's size follows the screen's width against 1280: with the multiplier of 2 the scale
    // is 2 at a width of 1280 and 1 at 640.
    EXPECT_FLOAT_EQ(FindObject("umbraLabel")->transform().localScale().x, 2.0f * static_cast<float>(Screen::width()) / 1280);

    page.TapAnywhere();
    EXPECT_TRUE(eclipse.isRevolving);
    // The light and the labels go as soon as the turn begins. They belong to a finished alignment
    // and would be wrong on the way.
    EXPECT_FALSE(shown("solarSunlight") || shown("umbraLabel"));
    page.TapAnywhere();  // ignored while the moon turns
    // The checks below hold for a moon at rest, so the test stops here if it has not arrived
    // within the limit.
    ASSERT_TRUE(test.RunUntil([&] { return !eclipse.isRevolving; }, 10));
    EXPECT_GT(YAngle(orbit), 358);
    EXPECT_TRUE(shown("lunarSunlight") && shown("earthPenumbra") && shown("umbraLabel") && !shown("moonUmbra"));
    EXPECT_EQ(TextOf(*FindObject("eclipseText")), "A <b>Lunar</b> Eclipse");
    // Another frame lets the label catch up with its point after the moon has stopped.
    test.RunFrames(1);
    // The label lives in screen coordinates and the point in the world, so the point is projected
    // first. Just x and y are compared, as the projected depth has no meaning for the label.
    const Vector3 lunarUmbra = page.camera().WorldToScreenPoint(Vector3(-2, 1, 0));
    EXPECT_LT(glm::length(Vector2(FindObject("umbraLabel")->transform().position()) - Vector2(lunarUmbra)), 0.01f);

    page.TapAnywhere();  // and back round to the solar side
    ASSERT_TRUE(test.RunUntil([&] { return !eclipse.isRevolving; }, 10));
    // The way back leads from just past 358 through 0 and on to 178. The upper bound of 180
    // catches a moon that runs past its stop.
    EXPECT_GT(YAngle(orbit), 178);
    EXPECT_LT(YAngle(orbit), 180);
    EXPECT_EQ(TextOf(*FindObject("eclipseText")), "A <b>Solar</b> Eclipse");
}

// ---- the hourglass -----------------------------------------------------------------

class HourglassTest : public MatterCyclesTest {
protected:
    // These members are set up in order: the root, then the glass under it, then the controller.
    // Make uses the first two, so it has to come last.
    SceneObject& root = page.Object("Hourglass");
    SceneObject& glass = page.Object("Glass", &root);
    ARHourglassController& hourglass = Make();

    ARHourglassController& Make() {
        for (const char* name : {"Top0", "Top1", "Bottom0", "Bottom1"}) page.Object(name, &glass);
        // The systems are told not to start by themselves, so a drain that plays was started by
        // the controller.
        for (const char* name : {"Drain0", "Drain1", "Touch"})
            page.Object(name, &glass).AddComponent<ParticleSystem>()->settings.playOnAwake = false;
        page.Label("Direction", &root);
        // Each pair holds the part for the upright glass first and the part for the flipped glass
        // second. At a drain speed of 0.5, a full heap needs two seconds to run out.
        return dynamic_cast<ARHourglassController&>(page.Script(
            root, "ARHourglassController",
            {{"glass", Ref("Glass")}, {"sandTop", {Ref("Top0"), Ref("Top1")}}, {"sandBottom", {Ref("Bottom0"), Ref("Bottom1")}},
             {"sandDrain", {Ref("Drain0"), Ref("Drain1")}}, {"prtclTouch", Ref("Touch")}, {"labelDir", Ref("Direction")},
             {"fTransitionTime", 1}, {"fSandDrainSpeed", 0.5}}));
    }
    static bool Playing(const char* drain) { return FindObject(drain)->GetComponent<ParticleSystem>()->isPlaying(); }
    // The y of the glass's up direction is 1 when it stands, -1 when it is upside down and between
    // them during the turn.
    float UpY() const { return glass.transform().up().y; }
};

TEST_F(HourglassTest, TheReceivingHeapGrowsFlatThenTall) {
    // Above 0.3 the rows follow a width of 0.75 + 0.25b and a height of 0.1 + 0.9b: for 0.5 that
    // is 0.875 and 0.55. At 0.3 this would give 0.825 and 0.37, but the row has 0.81 and 0.36, so
    // 0.3 itself still belongs to the first, flat part.
    const struct {
        float b;
        Vector3 scale;
    } rows[] = {{0, {0, 0, 0}},
                {0.3f, {0.81f, 0.36f, 0.81f}},
                {0.31f, {0.8275f, 0.379f, 0.8275f}},
                {0.5f, {0.875f, 0.55f, 0.875f}},
                {1, {1, 1, 1}}};
    for (const auto& row : rows)
        EXPECT_LT(glm::length(ARHourglassController::HeapScale(row.b) - row.scale), 1e-5f) << row.b;
}

TEST_F(HourglassTest, ATapTurnsTheGlassTapsWhileItTurnsAreIgnoredAndTheSandRunsWhenItStands) {
    test.RunFrames(1);
    EXPECT_TRUE(LessonFixture::Shows(FindObject("Top0")));
    EXPECT_FALSE(LessonFixture::Shows(FindObject("Top1")));
    EXPECT_FALSE(Playing("Drain0") || Playing("Drain1"));

    page.TapAnywhere();
    EXPECT_FALSE(LessonFixture::Shows(FindObject("Touch")));
    EXPECT_FALSE(LessonFixture::Shows(FindObject("Direction")));
    // The second tap comes 0.4 seconds into a turn of one second. After 0.7 more the turn is over,
    // and a tap that had been taken would have sent the glass back.
    test.RunFor(0.4);
    page.TapAnywhere();  // while it turns
    test.RunFor(0.7);
    EXPECT_TRUE(hourglass.isFlipped);
    EXPECT_NEAR(UpY(), -1, 1e-4f) << "the glass stands upside down, not turned back";
    EXPECT_TRUE(LessonFixture::Shows(FindObject("Top1")) && LessonFixture::Shows(FindObject("Bottom1")));
    EXPECT_FALSE(LessonFixture::Shows(FindObject("Top0")));
    // The drain's particles start as soon as the glass stands, ahead of the sand itself, which is
    // tracked by sandRunning.
    EXPECT_TRUE(Playing("Drain1"));
    EXPECT_FALSE(hourglass.sandRunning) << "the sand waits half a second";
    test.RunFor(0.5);
    ASSERT_TRUE(hourglass.sandRunning);

    // The sand started about 1.5 seconds after the tap, so 0.1 of the wait above already counts.
    // With 0.6 more that makes 0.7 x 0.5 = 0.35, and the fill is near 0.65.
    test.RunFor(0.6);  // the fill runs down at 0.5 a second
    const float stopped = hourglass.fill;
    EXPECT_NEAR(stopped, 0.65f, 0.1f);
    // The upper heap shrinks evenly with the fill, while the lower one takes the rest through
    // HeapScale. At a fill of 0.65 the lower heap has the shape for 0.35.
    EXPECT_NEAR(FindObject("Top1")->transform().localScale().x, stopped, 1e-5f);
    EXPECT_LT(glm::length(FindObject("Bottom1")->transform().localScale() - ARHourglassController::HeapScale(1 - stopped)), 1e-5f);

    page.TapAnywhere();  // flips back while the sand still runs
    EXPECT_FALSE(hourglass.sandRunning);
    // After 1.2 seconds the turn is over but the half second of waiting is not, so the fill must
    // still be the value noted at the tap.
    test.RunFor(1.2);
    EXPECT_NEAR(UpY(), 1, 1e-4f);
    EXPECT_NEAR(hourglass.fill, stopped, 1e-5f) << "the sand waits where it stopped";
    test.RunFor(0.5);
    EXPECT_GT(hourglass.fill, stopped) << "and runs the other way";
    // The fill is back at 1 well within two seconds. It has to be exactly 1, so the last step may
    // not overshoot.
    test.RunFor(2);
    EXPECT_FLOAT_EQ(hourglass.fill, 1);
    EXPECT_FALSE(hourglass.sandRunning);
    EXPECT_FALSE(FindObject("Drain0")->GetComponent<ParticleSystem>()->isEmitting());
}

TEST_F(HourglassTest, LosingThePageWhileTheGlassTurnsLeavesNothingBehind) {
    page.TapAnywhere();
    // The page goes 0.3 seconds into the turn. The two seconds that follow cover the rest of the
    // turn and the moment when the sand would have started, so work left pending would show up as
    // an error in the log.
    test.RunFor(0.3);
    Destroy(&root);
    test.RunFor(2);
    // The glass is looked up by name, since the fixture's own reference to it no longer has an
    // object behind it.
    EXPECT_EQ(FindObject("Glass"), nullptr);
    EXPECT_EQ(test.log().Count(LogLevel::Error), 0);
}

// ---- the hills in the dry season ---------------------------------------------------

TEST_F(MatterCyclesTest, TheHillsTurnBrownOverTheirDurationAndGreenAtTheNextTap) {
    auto& hills = dynamic_cast<ARChocolateHillsController&>(
        page.Script(page.Object("Hills"), "ARChocolateHillsController", {{"tDuration", 1}}));
    hills.hillMaterial = std::make_shared<Material>("Standard");
    // The blend starts at an odd value, so that finding 0 afterwards proves that Awake reset it.
    hills.hillMaterial->SetFloat("_Blend", 0.7f);
    // Awake is called by hand because the material was assigned after the script had been made.
    hills.Awake();
    EXPECT_FLOAT_EQ(hills.hillMaterial->GetFloat("_Blend"), 0);

    page.TapAnywhere();
    test.RunFor(0.5);
    const float halfway = hills.hillMaterial->GetFloat("_Blend");
    EXPECT_NEAR(halfway, 0.5f, 0.05f);
    const Color tint = hills.hillMaterial->GetColor("_Tint");
    // The tint is worked out from the blend just read, not from 0.5, so the timing of the frames
    // does not blur this check. At a blend of 0.5 red is 0.875 and blue 0.375; at 1 they reach the
    // 1 and 0.25 expected below.
    EXPECT_NEAR(tint.r, 0.75f + 0.25f * halfway, 1e-4f);
    EXPECT_NEAR(tint.b, 0.5f - 0.25f * halfway, 1e-4f);
    page.TapAnywhere();  // ignored during the change
    // Together with the half second before, 1.1 seconds have passed since the first tap, a little
    // more than the duration of 1.
    test.RunFor(0.6);
    EXPECT_FLOAT_EQ(hills.hillMaterial->GetFloat("_Blend"), 1);
    EXPECT_TRUE(hills.isBrown);
    EXPECT_EQ(hills.hillMaterial->GetColor("_Tint"), (Color{1, 0.75f, 0.25f, 1}));

    page.TapAnywhere();
    test.RunFor(1.1);
    EXPECT_FLOAT_EQ(hills.hillMaterial->GetFloat("_Blend"), 0);
    EXPECT_FALSE(hills.isBrown);
}

// ---- pages that rest after a tap ----------------------------------------------------

TEST_F(MatterCyclesTest, PagesThatRestTakeNoTapUntilTheirWaitHasPassed) {
    // Two rows set their wait to 1 second. The first gives none, so the script's own value has to
    // suit the same timing.
    const struct {
        const char* script;
        const char* trigger;
        json fields;
    } rows[] = {
        {"ARDayNightSkyController", "changeDay", json::object()},
        {"ARPhagocytosisController", "play", {{"fInputWait", 1}}},
        {"AR4StrokeEngineController", "step", {{"fInputWait", 1}}},
    };
    for (const auto& row : rows) {
        SceneObject& object = page.Object(row.script);
        Animator& animator = page.AnimatorWith(object, {row.trigger});
        json fields = row.fields;
        // The object was named after the script, so that name also serves as the reference to its
        // animator.
        fields["anim"] = Ref(row.script);
        Component& script = page.Script(object, row.script, fields);
        page.TapAnywhere();
        page.TapAnywhere();
        // The taps fall at about 0, 0, 0.5 and 1.1 seconds. With a wait of 1 second the first and
        // the last count, and the two between them are refused.
        test.RunFor(0.5);
        page.TapAnywhere();
        EXPECT_EQ(LessonFixture::TriggersSet(animator), std::vector<std::string>{row.trigger}) << row.script;
        test.RunFor(0.6);
        page.TapAnywhere();
        EXPECT_EQ(LessonFixture::TriggersSet(animator), std::vector<std::string>{row.trigger}) << row.script;
        // A tap anywhere would also reach the scripts of earlier rows, so each object is removed
        // before the next one is made.
        Destroy(&script.sceneObject());
        test.RunFrames(1);
    }
}

TEST_F(MatterCyclesTest, TheEngineNamesEachStrokeAndItsParticlesComeBackAfterTheWait) {
    SceneObject& engineObject = page.Object("Engine");
    page.AnimatorWith(engineObject, {"step"});
    page.Label("Stroke", &engineObject);
    page.Object("Touch", &engineObject).AddComponent<ParticleSystem>();
    page.Script(engineObject, "AR4StrokeEngineController",
                {{"anim", Ref("Engine")}, {"strokeText", Ref("Stroke")}, {"labelStroke", Ref("Stroke")},
                 {"prtclTouch", Ref("Touch")}, {"fInputWait", 0.5}});
    // Six taps make a full round: the four strokes, the note that the cycle is complete and a
    // cleared label. The seventh entry shows that the round begins again at the first stroke.
    for (const char* stroke : {"1. Intake", "2. Compression", "3. Power", "4. Exhaust", "Complete 4-Stroke Cycle", "", "1. Intake"}) {
        page.TapAnywhere();
        EXPECT_EQ(TextOf(*FindObject("Stroke")), stroke);
        EXPECT_FALSE(LessonFixture::Shows(FindObject("Touch")));
        // The wait is 0.5 seconds, so 0.6 is enough for the touch particles to return and for the
        // next tap to be accepted.
        test.RunFor(0.6);
        EXPECT_TRUE(LessonFixture::Shows(FindObject("Touch")));
        EXPECT_TRUE(FindObject("Touch")->GetComponent<ParticleSystem>()->isPlaying());
    }
}

}  // namespace
