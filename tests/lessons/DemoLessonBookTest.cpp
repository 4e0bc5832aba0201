// The demo lesson book's pages, loaded from their scene documents as a bundle
// would load them and driven by taps.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include <nlohmann/json.hpp>

#include "lessons/boardgame/SungkaScript.h"
#include "lessons/circuits/ElectricCircuitController.h"
#include "ar/ArComponents.h"
#include "ar/GlowController.h"
#include "ar/GlowObjectCmd.h"
#include "lessons/common/LessonLabel.h"
#include "lessons/pressure/PascalVaseScript.h"
#include "lessons/pressure/PlungerScript.h"
#include "lessons/pressure/WaterpumpScript.h"
#include "platform/engine/SceneDocument.h"
#include "platform/engine/Transform.h"
#include "platform/engine/animation/Animator.h"
#include "platform/engine/assets/AssetFile.h"
#include "platform/engine/assets/AssetLoaders.h"
#include "platform/engine/audio/AudioClip.h"
#include "platform/engine/particles/ParticleSystem.h"
#include "platform/engine/render/Light.h"
#include "platform/engine/render/Material.h"
#include "platform/engine/render/Renderer.h"
#include "platform/engine/render/Sprite.h"
#include "platform/engine/render/SpriteRenderer.h"
#include "platform/engine/render/Texture2D.h"
#include "platform/engine/TypeRegistry.h"
#include "platform/text/RichTextLabel3D.h"
#include "support/LessonFixture.h"
#include "toolkit/ARSlideshowController.h"
#include "toolkit/ToolkitComponents.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

// Built from the source directory given at compile time, so the tests find the books whatever
// directory they are run from.
const fs::path kBooks = fs::path(PAGELUME_SOURCE_DIR) / "demo/source/books";

// An angle of 0..360 as -180..180.
float Signed(float degrees) { return degrees > 180 ? degrees - 360 : degrees; }

// Reads the whole file in binary mode, so its bytes arrive without newline translation. A file
// that cannot be opened yields an empty string, not an error.
std::string Read(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// An experience folder's documents as assets; pictures and narration (made at build
// time) are blank sprites and quiet clips.
class ExperienceFolder : public AssetSource, public std::enable_shared_from_this<ExperienceFolder> {
public:
    explicit ExperienceFolder(fs::path folder) : folder_(std::move(folder)) {}
    // Answers by type first: sprites and audio clips are made in memory for whatever name is
    // asked, and the other types are read from a JSON file named after the asset. That file then
    // goes through the global asset loaders.
    std::shared_ptr<Asset> FindAsset(std::string_view name, std::string_view type) override {
        if (type == "Sprite") return Sprite::Create(std::make_shared<Texture2D>(2, 2));
        // 3 * 8000 samples on one channel at 8000 a second make a clip of three seconds, so
        // whatever waits for narration has a real length to wait for.
        if (type == "AudioClip") return AudioClip::Create(std::string(name), std::vector<float>(3 * 8000, 0.1f), 1, 8000);
        const fs::path file = folder_ / FolderOf(type) / (std::string(name) + ".json");
        const std::string text = Read(file);
        // The asset carries a shared pointer to this source. shared_from_this needs an object
        // already owned by a shared_ptr, so create the folder with make_shared as Open does, never
        // on the stack.
        AssetFile asset{std::string(name), std::string(type), file.string(), {text.begin(), text.end()}, {}, shared_from_this()};
        auto loaded = AssetLoaders::Global().Load(asset);
        // A failed load becomes a null asset, and the reason held in the result is not passed on.
        return loaded ? loaded.value() : nullptr;
    }

private:
    // Maps an asset type to its subfolder. A type without a case of its own falls through to the
    // animations folder, so a new kind of document needs a line here.
    static fs::path FolderOf(std::string_view type) {
        if (type == "AnimatorController") return "animators";
        if (type == "Template") return "templates";
        if (type == "Material") return "materials";
        if (type == "MoleculeBounceData") return fs::path("settings") / type;
        return "animations";
    }
    fs::path folder_;
};

// Each test opens one page with Open, then acts through page and test and looks objects up by
// name. FindObject also serves as the check for what is shown: the tests expect it to find nothing
// for an object that is currently hidden.
class DemoLessonBookTest : public ::testing::Test {
protected:
    /// Loads the page's scene without its experience root (the AR layer places it).
    void Open(const std::string& experience, const std::string& scene, const std::string& book = "demo-lessons") {
        const fs::path folderPath = kBooks / book / "experiences" / experience;
        // Every type the app knows, as a bundle's scene would find them.
        RegisterArComponents(TypeRegistry::Global());
        RegisterToolkitComponents(TypeRegistry::Global());
        Json document = Json::parse(Read(folderPath / "scenes" / (scene + ".json")));
        // The experience root is taken to be the first component of the first object. The erase
        // goes by position and not by type, so a scene document that lists its components in
        // another order would lose the wrong one.
        auto& components = document["objects"][0]["components"];
        components.erase(components.begin());
        // Kept in the fixture so that the source outlives this function, since LoadSceneDocument
        // is handed only a raw pointer to it.
        folder = std::make_shared<ExperienceFolder>(folderPath);
        // The result is stored first so that the log lines are reported before the assertion below
        // can leave the function. Any line logged by then fails the test, even when the scene did
        // load.
        const bool loaded = LoadSceneDocument(document, scene, folder.get()) != nullptr;
        for (const LogLine& line : test.log().Lines()) ADD_FAILURE() << line.text;
        ASSERT_TRUE(loaded);
        // The camera looks down on the page.
        page.camera().transform().SetPosition(Vector3(0, 0.4f, 0));
        // The view runs straight down the y axis, so y cannot serve as the up direction. Using z
        // instead makes +z the top of the page as seen by the camera.
        page.camera().transform().LookAt(Vector3(0), Vector3(0, 0, 1));
        // One frame passes before the test acts, so the page has been updated once with the camera
        // in place.
        test.RunFrames(1);
    }
    LessonFixture page;
    // Bound to the world inside page, so page has to be declared, and so constructed, before it.
    TestWorld& test = page.test();
    std::shared_ptr<ExperienceFolder> folder;
};

TEST_F(DemoLessonBookTest, ShapeBoxesShowTheTappedBoxsShapeAndThePileTurns) {
    Open("shape-boxes", "ShapeBoxes");
    page.TapOn("box2");
    EXPECT_FALSE(FindObject("scene1"));
    EXPECT_TRUE(FindObject("scene2"));
    EXPECT_FALSE(FindObject("scene3"));
    EXPECT_TRUE(FindObject("Star") && !FindObject("Drop"));
    // The pile steps from the shape shown by the tap on the box to another one, so this check
    // depends on the tap before it.
    page.TapOn("Stockpile");
    EXPECT_TRUE(FindObject("Drop") && !FindObject("Star"));
}

TEST_F(DemoLessonBookTest, ATapSwitchesTheLampAndTheBirdHops) {
    Open("lamp", "Lamp");
    page.TapAnywhere();
    EXPECT_TRUE(FindObject("BulbOn") && FindObject("Light") && !FindObject("BulbOff"));
    EXPECT_EQ(FindObject("Bird")->GetComponent<Animator>()->GetCurrentStateName(0), "Hop");
    // The hop has to end by itself: one second later the bird is back in its idle state without
    // further input.
    test.RunFor(1);
    EXPECT_EQ(FindObject("Bird")->GetComponent<Animator>()->GetCurrentStateName(0), "Idle");
}

TEST_F(DemoLessonBookTest, TheScreenArrowsTurnTheTipsBothWays) {
    Open("speaking-tips", "SpeakingTips");
    EXPECT_EQ(LessonLabel::Text(FindObject("Counter")), "1 / 10");
    // Previous on the first page wraps round to the last. The two Next clicks below then go from
    // 10 to 1 and on to 2, which covers the wrap in the other direction.
    ASSERT_TRUE(test.ClickObject("Previous"));
    EXPECT_EQ(LessonLabel::Text(FindObject("Counter")), "10 / 10");
    EXPECT_EQ(LessonLabel::PlainText(FindObject("Description")), "Nine: Smile and end with a clear closing line.");
    ASSERT_TRUE(test.ClickObject("Next"));
    ASSERT_TRUE(test.ClickObject("Next"));
    EXPECT_EQ(LessonLabel::Text(FindObject("Counter")), "2 / 10");
}

TEST_F(DemoLessonBookTest, TheSungkaBoardIsLaidOutAndATapOnAHouseStartsTheOpeningMove) {
    Open("sungka", "Sungka");
    auto& game = *FindObject("Sungka")->GetComponent<SungkaScript>();
    // The board is ready for input once this prompt appears, so the tap on a house has to wait for
    // it.
    ASSERT_TRUE(test.RunUntil([&] { return LessonLabel::Text(FindObject("MoveLog")) == "Please tap a small allied pit (<i>called a house</i>) to start."; }));
    EXPECT_EQ(FindObject("Pebbles")->transform().childCount(), 98);
    page.TapOn("house1");
    // The opening move runs over many frames, so the wait has a generous limit of 120 and ends as
    // soon as the turn changes.
    ASSERT_TRUE(test.RunUntil([&] { return game.currentTurn != SungkaScript::Turn::FirstTurn; }, 120));
    // Pebbles are only moved, so both scores plus the pebbles still in play must add up to the 98
    // laid out at the start.
    int pebbles = game.player1.score() + game.player2.score() + game.player1.GetActivePebblesCount() + game.player2.GetActivePebblesCount();
    EXPECT_EQ(pebbles, 98);
    // At least one rather than exactly one, since the move may go on and bring more into the head.
    EXPECT_GE(game.player1.score(), 1) << "house 1's seventh pebble ends in player 1's head";
}

TEST_F(DemoLessonBookTest, TheSunGlowsOnATapItsLabelFacesTheReaderAndTheArrowsTurnThePictures) {
    Open("look-closer", "LookCloser");
    ASSERT_TRUE(GlowController::_instance) << "the page equips the main camera with the glow";
    auto* sun = FindObject("Sun")->GetComponent<GlowObjectCmd>();
    page.TapOn("Sun");
    // The glow fades in over time, so the colour is compared only after a second, when it should
    // equal the target exactly.
    test.RunFor(1);
    EXPECT_EQ(sun->CurrentColor(), sun->GlowColor);
    page.TapOn("Sun");
    test.RunFor(1);
    EXPECT_EQ(sun->CurrentColor(), Color::Black()) << "a second tap fades the glow out";

    const Transform& label = FindObject("SunLabel")->transform();
    const Vector3 away = glm::normalize(label.position() - page.camera().transform().position());
    // A dot product above 0.999 allows the label to be off by about 2.5 degrees at most.
    EXPECT_GT(glm::dot(label.forward(), away), 0.999f) << "the label turns to face the reader";

    auto& slideshow = *FindObject("Slideshow")->GetComponent<ARSlideshowController>();
    test.RunFor(0.2);
    EXPECT_EQ(FindObject("Caption")->GetComponent<text::RichTextLabel3D>()->text, "The sun is a star");
    ASSERT_TRUE(test.ClickObject("Next"));
    // The index counts from 0: the first Next leads to 1, the second to 2, which is the last
    // picture, and Previous returns to 1.
    EXPECT_EQ(slideshow.nIndex, 1);
    EXPECT_EQ(FindObject("Credit")->GetComponent<text::RichTextLabel3D>()->text, "© Drawing by Pagelume");
    ASSERT_TRUE(test.ClickObject("Next"));
    EXPECT_EQ(FindObject("Credit")->GetComponent<text::RichTextLabel3D>()->text, "") << "the last picture has no credit";
    ASSERT_TRUE(test.ClickObject("Previous"));
    EXPECT_EQ(slideshow.nIndex, 1);
}

TEST_F(DemoLessonBookTest, ATappedPlanetIsNamedAndDescribedOnThePanel) {
    Open("solar-system", "SolarSystem");
    // The panel is hidden until a planet is chosen. The tap on the sun further down then replaces
    // the earth's text without closing anything first.
    EXPECT_FALSE(FindObject("Panel"));
    page.TapOn("toggleEarth");
    EXPECT_EQ(LessonLabel::PlainText(FindObject("PlanetName")), "Earth");
    EXPECT_EQ(LessonLabel::PlainText(FindObject("PlanetDesc")), "This is the planet that can sustain life.");
    EXPECT_TRUE(FindObject("EarthLabel") && !FindObject("MarsLabel"));
    page.TapOn("toggleSun");
    EXPECT_EQ(LessonLabel::PlainText(FindObject("PlanetName")), "Sun");
}

TEST_F(DemoLessonBookTest, ATappedLandformGivesItsNameAndDescription) {
    Open("landforms", "Landforms");
    page.TapOn("Valley");
    EXPECT_EQ(LessonLabel::PlainText(FindObject("LandformName")), "Valley");
    EXPECT_EQ(LessonLabel::PlainText(FindObject("LandformDesc")), "A valley is a low land between hills or mountains.");
}

TEST_F(DemoLessonBookTest, TheEyePagesButtonsNameTheProblemAndSlideTheLensIn) {
    Open("eye-lens", "EyeLens");
    EXPECT_EQ(LessonLabel::PlainText(FindObject("DistanceButtonText")), "Vision Problem\nNEARSIGHTED");
    // Both buttons are clicked before any time is run. Their texts change at once, while the
    // objects of the view follow during the transition, so the texts are checked before the wait
    // and the objects on both sides of it.
    ASSERT_TRUE(test.ClickObject("DistanceButton"));
    ASSERT_TRUE(test.ClickObject("LensButton"));
    EXPECT_EQ(LessonLabel::PlainText(FindObject("DistanceButtonText")), "Vision Problem\nFARSIGHTED");
    EXPECT_EQ(LessonLabel::PlainText(FindObject("LensButtonText")), "Corrective Lens\nCONCAVE LENS");
    EXPECT_FALSE(FindObject("ViewLines")) << "shown at the transition's half";
    test.RunFor(1.5);
    EXPECT_TRUE(FindObject("ViewLines") && FindObject("FocusPoint") && FindObject("ConcaveLens"));
}

TEST_F(DemoLessonBookTest, TheHeartBeatsTheBloodPulsesAndATapTellsItsStoryAgain) {
    Open("beating-heart", "BeatingHeart");
    const Transform& heart = FindObject("Heart")->transform();
    auto& animator = *FindObject("Heart")->GetComponent<Animator>();
    const ParticleSystem& blood = *FindObject("Blood")->GetComponent<ParticleSystem>();
    // The minimums start above and the maximums below the values expected, so the first frame
    // sampled replaces all four.
    float smallest = 2, largest = 0, slowest = 2, fastest = 0;
    for (int frame = 0; frame < 90; ++frame) {
        // Sampled frame by frame because a beat is a swing: a single reading could fall anywhere
        // between its two extremes. The scale has to pass 1 in both directions.
        test.RunFrames(1);
        smallest = std::min(smallest, heart.localScale().x);
        largest = std::max(largest, heart.localScale().x);
        slowest = std::min(slowest, blood.settings.simulationSpeed);
        fastest = std::max(fastest, blood.settings.simulationSpeed);
    }
    EXPECT_LT(smallest, 1);
    EXPECT_GT(largest, 1);
    EXPECT_LT(largest - smallest, 0.2f) << "a beat, not a balloon";
    EXPECT_LT(slowest, 0.5f);
    EXPECT_GT(fastest, 1.5f);

    ASSERT_TRUE(test.RunUntil([&] { return animator.GetCurrentStateName(0) == "Tell"; }, 3)) << "the story starts with the page";
    // The opening story must have ended before the tap. Otherwise the state checked below could
    // still be the first telling and would prove nothing about the tap.
    ASSERT_TRUE(test.RunUntil([&] { return animator.GetCurrentStateName(0) == "Idle"; }, 3));
    page.TapOn("Heart");
    EXPECT_EQ(animator.GetCurrentStateName(0), "Tell");
}

TEST_F(DemoLessonBookTest, ACellPartsButtonBrightensThatPartInBothCellsAndTellsWhatItIs) {
    Open("cell-parts", "CellParts");
    EXPECT_FALSE(FindObject("Panel")) << "no part chosen yet";
    // Reads the colour from the part's own sprite material at the moment of the call, so the same
    // helper serves before and after a fade.
    const auto colour = [](const char* part) { return FindObject(part)->GetComponent<SpriteRenderer>()->material()->color(); };
    ASSERT_TRUE(test.ClickObject("Part-nucleus"));
    test.RunFor(1.5);
    EXPECT_NE(LessonLabel::PlainText(FindObject("PartDesc")).find("The nucleus is the control centre"), std::string::npos);
    EXPECT_TRUE(FindObject("Panel"));
    EXPECT_EQ(colour("PlantNucleus"), Color::White());
    EXPECT_EQ(colour("AnimalNucleus"), Color::White());
    // 77 / 255 is about 0.302. The tolerance of 0.001 is less than one step of an 8-bit channel,
    // which is about 0.004.
    EXPECT_NEAR(colour("PlantVacuole").r, 77 / 255.0f, 1e-3f) << "the other parts fade to the page's faded grey";
    ASSERT_TRUE(test.ClickObject("Part-seeall"));
    test.RunFor(1.5);
    EXPECT_FALSE(FindObject("Panel"));
    EXPECT_EQ(colour("PlantVacuole"), Color::White());
}

TEST_F(DemoLessonBookTest, BloodPulsesThroughTheArteriesAndTheVeins) {
    Open("blood-flow", "BloodFlow");
    for (const char* vessel : {"ArteryUp", "ArteryDown", "VeinDown", "VeinUp"}) {
        const ParticleSystem& blood = *FindObject(vessel)->GetComponent<ParticleSystem>();
        // Reset for every vessel, so each must show both a slow and a fast phase within its own 60
        // frames. One vessel cannot pass on the readings of another.
        float slowest = 2, fastest = 0;
        for (int frame = 0; frame < 60; ++frame) {
            test.RunFrames(1);
            slowest = std::min(slowest, blood.settings.simulationSpeed);
            fastest = std::max(fastest, blood.settings.simulationSpeed);
        }
        EXPECT_LT(slowest, 0.3f) << vessel;
        EXPECT_GT(fastest, 1.2f) << vessel;
        EXPECT_GT(blood.particleCount(), 0) << vessel;
    }
}

TEST_F(DemoLessonBookTest, TheLungsBreatheWithTheirStoryAndATapTellsItAgain) {
    Open("breathing", "Breathing");
    auto& animator = *FindObject("Lungs")->GetComponent<Animator>();
    ASSERT_TRUE(test.RunUntil([&] { return animator.GetCurrentStateName(0) == "Breathe"; }, 3)) << "the story starts with the page";
    float largest = 0;
    ASSERT_TRUE(test.RunUntil([&] {
        // The condition also records the largest scale on each check, so the breath is measured
        // during the same wait that finds its end.
        largest = std::max(largest, FindObject("Lungs")->transform().localScale().x);
        return animator.GetCurrentStateName(0) == "Idle";
    }, 8));
    EXPECT_GT(largest, 1.2f) << "the lungs fill";
    page.TapOn("Lungs");
    EXPECT_EQ(animator.GetCurrentStateName(0), "Breathe");
}

TEST_F(DemoLessonBookTest, TheBalanceTipsToTheHeavierPanAndLevelsWhenBothHoldTheSame) {
    Open("platform-balance", "PlatformBalance");
    // Heights are local to each pan's parent, and only their order or equality is compared, never
    // an absolute value.
    const auto panHeight = [](const char* pan) { return FindObject(pan)->transform().localPosition().y; };
    // Weights move in pairs of taps: the first picks a weight up and the second, on a pan, puts it
    // down there.
    for (const char* name : {"500g_weight1", "BalancePanL"}) page.TapOn(name);
    test.RunFor(1.1);
    EXPECT_EQ(LessonLabel::PlainText(FindObject("weightLText")), "500 g");
    EXPECT_TRUE(FindObject("500g_L1"));
    EXPECT_LT(panHeight("BalancePanL"), panHeight("BalancePanR")) << "the heavier pan goes down";
    // Two weights of 350 g make 700 g on the right against 500 g on the left, so the beam must tip
    // the other way.
    for (const char* name : {"350g_weight1", "BalancePanR", "350g_weight2", "BalancePanR"}) page.TapOn(name);
    test.RunFor(1.1);
    EXPECT_EQ(LessonLabel::PlainText(FindObject("weightRText")), "700 g");
    EXPECT_GT(panHeight("BalancePanL"), panHeight("BalancePanR"));
    page.TapOn("BalancePanR");  // nothing lifted: the pan's pieces go back to the table
    // The left pan still holds its 500 g, so another 350 g makes 850 g. The emptied right pan
    // receives 500 g and 350 g, also 850 g.
    for (const char* name : {"350g_weight1", "BalancePanL", "500g_weight2", "BalancePanR", "350g_weight2", "BalancePanR"}) page.TapOn(name);
    test.RunFor(1.1);
    EXPECT_EQ(LessonLabel::PlainText(FindObject("weightLText")), "850 g");
    EXPECT_EQ(LessonLabel::PlainText(FindObject("weightRText")), "850 g");
    EXPECT_FLOAT_EQ(panHeight("BalancePanL"), panHeight("BalancePanR")) << "equal masses level the beam";
}

TEST_F(DemoLessonBookTest, ATappedEndOfTheSeesawGoesDownUntilItsLimitWithItsLabels) {
    Open("seesaw", "Seesaw");
    EXPECT_FALSE(FindObject("LabelEffort")) << "the labels wait for the first tap";
    page.TapOn("seesawCtrl_tiltR");
    test.RunFor(3);
    // This is the z component of a quaternion, the sine of half the angle, and not degrees. The
    // bounds of 0.1 and 0.13 correspond to a tilt of roughly 11.5 to 15 degrees about z.
    const float tilt = FindObject("Seat")->transform().localRotation().z;
    EXPECT_GT(tilt, 0.1f);
    EXPECT_LT(tilt, 0.13f) << "it stops at its limit";
    EXPECT_TRUE(FindObject("LabelEffort") && FindObject("LabelLoad") && FindObject("LabelFulcrum"));
    EXPECT_EQ(FindObject("LabelEffort")->transform().localPosition().x, -25) << "the effort on the tapped side";
}

TEST_F(DemoLessonBookTest, HoldingPushSqueezesSevenMoleculesIntoTheLiquidAndPullBringsThemOut) {
    Open("gas-pressure", "GasPressure");
    auto& plunger = *FindObject("Plunger")->GetComponent<PlungerScript>();
    const auto dissolved = [&] { return std::ranges::count_if(plunger.gasMolecules, [](const GasMolecule& m) { return m.isDissolved; }); };
    // Presses a button and keeps the touch down until the plunger has the same position on two
    // checks in a row, which means that it has reached its stop, then lifts the finger.
    const auto hold = [&](const char* button) {
        const Vector2 at = *test.ScreenPointOf(button);
        test.HoldTouch(at);
        // Starts at a value outside the plunger's travel of -0.99 to 0, so the first check cannot
        // take it for standing still.
        float last = 1;
        test.RunUntil([&] {
            const bool still = plunger.plungerPosZ == last;
            last = plunger.plungerPosZ;
            return still;
        });
        test.LiftTouch(at);
    };
    hold("PushButton");
    EXPECT_FLOAT_EQ(plunger.plungerPosZ, -0.99f);
    EXPECT_EQ(dissolved(), 7);
    // Gives the molecules time to move about, so the loop tests that they keep to their side and
    // not just where they began.
    test.RunFor(3);
    // The comparison works both ways: a dissolved molecule at or above 0.8 fails, and so does an
    // undissolved one below it.
    for (const GasMolecule& m : plunger.gasMolecules)
        EXPECT_EQ(m.localPosition().z < 0.8f, m.isDissolved) << "dissolved molecules stay in the liquid, the others in the gas";
    hold("PullButton");
    EXPECT_EQ(plunger.plungerPosZ, 0);
    EXPECT_EQ(dissolved(), 0);
}

TEST_F(DemoLessonBookTest, TheFaucetsStreamFillsTheVaseThroughItsSurfaceUntilItIsFull) {
    Open("pascal-vase", "PascalVase");
    auto& vase = *FindObject("Faucet")->GetComponent<PascalVaseScript>();
    Material& water = *FindObject("Water")->GetComponent<SpriteRenderer>()->material();
    const Transform& surface = FindObject("WaterSurface")->transform();
    // A copy of the starting position, while surface is a reference that goes on following the
    // object as the water rises.
    const Vector3 start = surface.position();
    EXPECT_FLOAT_EQ(water.GetFloat("_FillAmount"), -0.66f);
    page.TapOn("Faucet");
    test.RunFor(3);
    // The fill amount falls as the vase fills, from -0.66 when empty to -0.75 or less when full.
    // At -0.70, for example, the surface must have moved 0.04 along z.
    const float filling = water.GetFloat("_FillAmount");
    EXPECT_LT(filling, -0.67f) << "the particles entering the surface raise the level";
    EXPECT_NEAR(surface.position().z - start.z, -0.66f - filling, 1e-4f) << "the surface rises with it, up the page";
    ASSERT_TRUE(test.RunUntil([&] { return vase.isVaseFull; }, 120));
    EXPECT_LE(water.GetFloat("_FillAmount"), -0.75f);
    EXPECT_FALSE(FindObject("Stream")->GetComponent<ParticleSystem>()->isEmitting());
    EXPECT_TRUE(FindObject("ResetText"));
    // With the vase full, a tap anywhere empties it, so this must come after the wait for
    // isVaseFull.
    page.TapAnywhere();
    EXPECT_FLOAT_EQ(water.GetFloat("_FillAmount"), -0.66f);
    EXPECT_NEAR(glm::distance(surface.position(), start), 0, 1e-6f) << "emptied to its starting level";
}

TEST_F(DemoLessonBookTest, EachStrokeOfThePumpLiftsTheWaterInTheTank) {
    Open("water-pump", "WaterPump");
    auto& pump = *FindObject("Pump")->GetComponent<WaterpumpScript>();
    const Transform& water = FindObject("WaterLevel")->transform();
    page.TapOn("Pump");
    EXPECT_TRUE(FindObject("Stream")->GetComponent<ParticleSystem>()->isEmitting()) << "the stream runs on the down stroke";
    // The flag drops when the stroke is over, and only then has the water reached the level
    // checked below.
    ASSERT_TRUE(test.RunUntil([&] { return !pump.ispumping; }, 10));
    // 50 * 0.006 is a rise of 0.3, so a level of 0.4 means that the water started at 0.1.
    EXPECT_NEAR(water.localPosition().y, 0.4f, 1e-3f) << "50 frames of the up stroke at 0.006";
    EXPECT_GT(water.localScale().x, 0.85f) << "and it widens";
}

// ---- the circuits and magnets book ----------------------------------------------

TEST_F(DemoLessonBookTest, TheCircuitsSwitchLightsTheBulbOnceShutAndDarkensItWhenOpened) {
    Open("circuit", "Circuit", "demo-circuits");
    const auto& bulb = *FindObject("Bulb")->GetComponent<Renderer>();
    const auto& light = *FindObject("LampLight")->GetComponent<Light>();
    EXPECT_EQ(bulb.sharedMaterial()->name, "BulbOff");
    EXPECT_FALSE(light.enabled);
    page.TapOn("HookSwitch");
    // The bulb lights only after the switch has had time to shut. Opening it has to darken the
    // bulb at once, so no time is run after the second tap.
    test.RunFor(1);
    EXPECT_EQ(bulb.sharedMaterial()->name, "BulbOn");
    EXPECT_TRUE(light.enabled);
    page.TapOn("HookSwitch");
    EXPECT_EQ(bulb.sharedMaterial()->name, "BulbOff");
}

TEST_F(DemoLessonBookTest, TheCurrentFlowsAlongTheWiresAndTurnsTheNeedleBothWays) {
    // A static flag outlives the page and the fixture, so it is set before the scene loads and
    // again at the end. Without that, the battery tap here would carry over into later tests in
    // the same process.
    ElectricCircuitController::isBatteryOnOrigPos = false;  // a fresh app
    Open("compass", "Compass", "demo-circuits");
    // Euler angles are read as 0 to 360, so a needle at -88 degrees comes back as 272. Signed
    // turns that into -88 again, which the check after the reversal relies on.
    const auto needleAngle = [] { return Signed(FindObject("Needle")->transform().localEulerAngles().z); };
    page.TapOn("Switch Head");
    test.RunFor(4);
    EXPECT_GT(needleAngle(), 85);
    std::vector<Particle> particles;
    // Asserted before the loop, since with no particles the loop would check nothing and still
    // pass.
    ASSERT_GT(FindObject("Current")->GetComponent<ParticleSystem>()->GetParticles(particles), 10);
    // The wire is a rectangle with sides at x = 0.06 and -0.06 and at z = 0.03 and -0.03. A
    // particle at (0.06, 0.01) is on a side, while one at (0.05, 0.01) is 0.01 from the nearest
    // and fails.
    for (const Particle& p : particles)
        EXPECT_TRUE(std::abs(std::abs(p.position.x) - 0.06f) < 0.002f || std::abs(std::abs(p.position.z) - 0.03f) < 0.002f)
            << "on the wire: " << p.position.x << ", " << p.position.z;

    page.TapOn("Battery Holder");
    test.RunFor(4);
    EXPECT_LT(needleAngle(), -85) << "the current reversed";
    ElectricCircuitController::isBatteryOnOrigPos = false;
}

TEST_F(DemoLessonBookTest, AMagnetTurnedRoundMakesThePairAttractAndTurningTheOtherRepels) {
    Open("magnets", "Magnets", "demo-circuits");
    auto& pair = *FindObject("Pair")->GetComponent<Animator>();
    const Transform& magnet1 = FindObject("Magnet1")->transform();
    page.TapOn("Magnet1");
    // Waits for the state and not for a fixed time, because the pair attracts only after the turn.
    // The second that follows lets the magnets move before their position is read.
    ASSERT_TRUE(test.RunUntil([&] { return pair.GetCurrentStateName(0) == "Attract"; }, 3));
    EXPECT_NEAR(magnet1.forward().z, -1, 0.01f) << "turned end for end";
    test.RunFor(1);
    EXPECT_LT(magnet1.localPosition().x, -0.025f) << "drawn toward the other";
    page.TapOn("Magnet2");
    ASSERT_TRUE(test.RunUntil([&] { return pair.GetCurrentStateName(0) == "Repel"; }, 3));
    test.RunFor(1);
    // Both positions are negative, so the repelled magnet must lie further out than the -0.025
    // that was enough while attracting.
    EXPECT_LT(magnet1.localPosition().x, -0.05f) << "pushed away";
    page.TapOn("Magnet1");
    test.RunFor(0.8);
    EXPECT_NEAR(magnet1.forward().z, 1, 0.01f) << "turned back, not jumped back";
}

TEST_F(DemoLessonBookTest, TheMotorsSwitchSetsItsCoilTurning) {
    Open("motor", "Motor", "demo-circuits");
    const Transform& rod = FindObject("Rod")->transform();
    // A copy taken before any time passes. The coil must still match it exactly half a second
    // later, which shows that the switch starts the turning and not the page.
    const Quaternion still = rod.localRotation();
    test.RunFor(0.5);
    EXPECT_EQ(rod.localRotation(), still);
    page.TapOn("HookSwitch");
    test.RunFor(0.5);
    EXPECT_NE(rod.localRotation(), still);
    EXPECT_TRUE(FindObject("Sparks")->GetComponent<ParticleSystem>()->isPlaying());
}

}  // namespace
