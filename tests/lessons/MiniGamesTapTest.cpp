// The tap and shape mini-games: colour mixing, comics, the telephone, the traffic
// light, pottery, the starfish, sorting materials and drop-down panels.
#include <gtest/gtest.h>

#include <cmath>

#include <glm/gtc/quaternion.hpp>
#include <nlohmann/json.hpp>

#include "lessons/common/LessonLabel.h"
#include "lessons/minigames/ColorMixingScript.h"
#include "lessons/minigames/ComicCompareController.h"
#include "lessons/minigames/ComparingMaterialsPoint.h"
#include "lessons/minigames/DialTap.h"
#include "lessons/minigames/HandsetTap.h"
#include "lessons/minigames/PotteryDiscRotation.h"
#include "lessons/minigames/PotteryScriptSingle.h"
#include "lessons/minigames/SpriteDropDownToggleScript.h"
#include "lessons/minigames/StarfishScript.h"
#include "lessons/minigames/TrafficLightScript.h"
#include "platform/engine/Transform.h"
#include "platform/engine/animation/AnimationClip.h"
#include "platform/engine/animation/Animator.h"
#include "platform/engine/animation/AnimatorController.h"
#include "platform/engine/audio/AudioClip.h"
#include "platform/engine/audio/AudioSource.h"
#include "platform/engine/particles/ParticleSystem.h"
#include "platform/engine/physics/BoxCollider.h"
#include "platform/engine/render/MeshFilter.h"
#include "platform/engine/render/SkinnedMeshRenderer.h"
#include "platform/engine/ui/Button.h"
#include "support/LessonFixture.h"

using namespace engine;

namespace {

// The scripts' fields refer to scene objects through this small JSON object, which holds the
// object's name under "ref".
Json Named(const std::string& name) { return {{"ref", name}}; }

class MiniGamesTapTest : public ::testing::Test {
protected:
    /// A skinned model with one blend shape per stage, each at weight 100.
    SkinnedMeshRenderer& Shapes(SceneObject& object, int stages) {
        // The mesh needs no real form: one vertex is enough, and each blend shape holds one offset
        // to match it. The tests look at the weights and not at the drawn model.
        auto mesh = std::make_shared<Mesh>();
        mesh->vertices = {Vector3(0)};
        for (int i = 0; i < stages; ++i) mesh->blendShapes.push_back({"stage" + std::to_string(i), {Vector3(0, 1, 0)}, {}});
        auto* renderer = object.AddComponent<SkinnedMeshRenderer>();
        // The mesh is put in place before the weights, since a weight's index refers to one of the
        // mesh's blend shapes.
        renderer->sharedMesh = mesh;
        for (int i = 0; i < stages; ++i) renderer->SetBlendShapeWeight(i, 100);
        return *renderer;
    }
    // The weights come back as one list in stage order, so a test can compare all stages at once
    // and a failure prints them together.
    std::vector<float> Weights(const SkinnedMeshRenderer& renderer, int stages) {
        std::vector<float> weights;
        for (int i = 0; i < stages; ++i) weights.push_back(renderer.GetBlendShapeWeight(i));
        return weights;
    }
    /// An audio source holding a short clip, not playing.
    AudioSource& Sound(const std::string& name) {
        // The clip has 8000 samples at 8000 a second, so it lasts one second. It loops because the
        // tests wait longer than that and then ask whether the sound still plays.
        auto* source = page.Object(name).AddComponent<AudioSource>();
        source->playOnAwake = false;
        source->loop = true;
        source->clip = AudioClip::Create(name, std::vector<float>(8000, 0.1f), 1, 8000);
        return *source;
    }
    // The page comes before the reference that is taken from it, as members are built in the order
    // in which they are declared.
    LessonFixture page;
    TestWorld& test = page.test();
};

TEST_F(MiniGamesTapTest, TwoColoursMixIntoTheirNamedColourAndTheNextTapStartsAgain) {
    for (const char* colour : {"Red", "Blue", "Yellow"}) page.Box(colour, Vector3(0));
    // Blue stays at the centre while red and yellow move to its sides, so that a tap on one box
    // does not meet another.
    FindObject("Red")->transform().SetPosition(Vector3(-2, 0, 0));
    FindObject("Yellow")->transform().SetPosition(Vector3(2, 0, 0));
    ParticleSystem& mix = page.Effect("Mix");
    for (const char* ray : {"RedRay", "BlueRay", "YellowRay"}) page.Effect(ray);
    SceneObject& label = page.Label("ColorName");
    // A text is put in first, so the empty label after one frame shows that the script cleared it.
    LessonLabel::SetText(&label, "Tap a colour");
    auto& game = dynamic_cast<ColorMixingScript&>(page.Script(
        page.Object("Mixer"), "ColorMixingScript",
        {{"mixSphere", Named("Mix")}, {"colorName", Named("ColorName")}, {"redRay", Named("RedRay")},
         {"blueRay", Named("BlueRay")}, {"yellowRay", Named("YellowRay")}}));
    test.RunFrames(1);
    EXPECT_EQ(LessonLabel::Text(&label), "");
    // The rays that play are listed in the fixed order red, blue, yellow, whatever the order of
    // the taps. Yellow followed by red is therefore expected as "RedRay YellowRay".
    const auto playing = [] {
        std::string rays;
        for (const char* ray : {"RedRay", "BlueRay", "YellowRay"})
            if (FindObject(ray)->GetComponent<ParticleSystem>()->isPlaying()) rays += std::string(rays.empty() ? "" : " ") + ray;
        return rays;
    };

    page.TapOn("Red");
    EXPECT_EQ(mix.settings.startColor.min, Color::Red());
    // This tap follows the first at once, while that step is still running. The same colour box is
    // accepted later, in the first row of the table.
    page.TapOn("Blue");
    EXPECT_EQ(game.secondColor, "") << "a tap while a step runs is ignored";
    test.RunFor(0.6);
    // By now the step is over, so the tap is refused for its colour and not for its timing.
    page.TapOn("Red");
    test.RunFor(0.6);
    EXPECT_EQ(game.secondColor, "") << "the first colour again does nothing";

    // The first row has no first colour, because red is still chosen from the taps above. The
    // other rows begin with a tap that both clears the finished mix and picks the new first
    // colour.
    const struct {
        const char *first, *second, *name;
        Color mixed;
        const char* rays;
    } mixes[] = {{nullptr, "Blue", "Purple", Color{1, 0, 1, 1}, "RedRay BlueRay"},
                 {"Yellow", "Red", "Orange", Color{1, 0.3f, 0, 1}, "RedRay YellowRay"},
                 {"Blue", "Yellow", "Green", Color::Green(), "BlueRay YellowRay"}};
    for (const auto& m : mixes) {
        if (m.first) {
            page.TapOn(m.first);
            EXPECT_EQ(playing(), "") << "a tap after a mix clears it";
            EXPECT_EQ(LessonLabel::Text(&label), "");
            // The clearing tap needs time to take hold as the first colour. A second colour tapped
            // earlier could fall into the running step and be ignored.
            test.RunFor(0.8);
            EXPECT_EQ(game.firstColor, m.first) << "the clearing tap is the new first colour";
        }
        // The label is read right after the tap and again 0.6 seconds later, on both sides of the
        // half second after which the name appears.
        page.TapOn(m.second);
        EXPECT_EQ(LessonLabel::Text(&label), "") << "the name comes after half a second";
        test.RunFor(0.6);
        EXPECT_EQ(LessonLabel::Text(&label), m.name);
        EXPECT_EQ(mix.settings.startColor.min, m.mixed) << m.name;
        EXPECT_EQ(playing(), m.rays) << m.name;
    }
}

TEST_F(MiniGamesTapTest, ComicPanelsMatchTheirPicturesAndTheFinishedComicGrows) {
    // The panels 1 to 5 stand in the upper row and the pictures 6 to 10 below them, at x from -3
    // to 3 in steps of 1.5. A panel belongs to the picture whose number is 5 higher, so 1 goes
    // with 6.
    for (int k = 1; k <= 5; ++k) {
        page.Box(std::to_string(k), Vector3(-4.5f + 1.5f * k, 1.5f, 0));
        page.Box(std::to_string(k + 5), Vector3(-4.5f + 1.5f * k, -1.5f, 0));
    }
    ParticleSystem& select = page.Effect("Select");
    ParticleSystem& answer = page.Effect("Answer");
    SceneObject& comic = page.Object("Comic");
    // None of the three coordinates is zero, so the last check can tell which of them the ending
    // changes: x and z go to 0 and y stays at 2.
    comic.transform().SetLocalPosition(Vector3(1, 2, 3));
    SceneObject& finished = page.Object("Finished", nullptr, false);
    auto& game = dynamic_cast<ComicCompareController&>(page.Script(
        page.Object("Comics"), "ComicCompareController",
        {{"selectEffect", Named("Select")}, {"answerEffect", Named("Answer")}, {"comic", Named("Comic")},
         {"finishedText", Named("Finished")}}));

    // Picture 7 is tapped before a panel is chosen. A choice has to start with a panel.
    page.TapOn("7");
    EXPECT_FALSE(answer.isPlaying()) << "a picture without a panel selected answers nothing";
    page.TapOn("1");
    EXPECT_TRUE(select.isPlaying());
    EXPECT_EQ(select.transform().position(), FindObject("1")->transform().position());
    // 7 belongs to panel 2, so with panel 1 selected it is a wrong answer. Both boxes stay, and
    // the effect turns red.
    page.TapOn("7");
    EXPECT_EQ(answer.settings.startColor.min, Color::Red());
    EXPECT_TRUE(LessonFixture::Shows(FindObject("1")) && LessonFixture::Shows(FindObject("7")));
    // Zero stands for no selection, which works because the panels are numbered from 1.
    EXPECT_EQ(game.selectedPanel, 0) << "the answer clears the selection";

    for (int k = 1; k <= 5; ++k) {
        page.TapOn(std::to_string(k));
        page.TapOn(std::to_string(k + 5));
        EXPECT_EQ(answer.settings.startColor.min, Color::Green());
        // Both halves of a pair are gone right after the tap, with no waiting. This keeps a
        // matched panel from being chosen again.
        EXPECT_FALSE(FindObject(std::to_string(k)) || FindObject(std::to_string(k + 5)));
    }
    EXPECT_EQ(game.pairsLeft, 0);
    // The last pair has been counted, but the ending comes about half a second later, so the text
    // is checked on both sides of that wait.
    EXPECT_FALSE(LessonFixture::Shows(&finished));
    test.RunFor(0.6);
    EXPECT_TRUE(LessonFixture::Shows(&finished));
    EXPECT_EQ(comic.transform().localScale(), Vector3(1.5f));
    EXPECT_EQ(comic.transform().localPosition(), Vector3(0, 2, 0));
}

// The telephone: the handset on its cradle, the dial (reachable once the handset is up).
class TelephoneTest : public MiniGamesTapTest {
protected:
    // The scene is built first and the two scripts come last, since their fields refer to the
    // objects by name. The tone and the ring are shared: both the handset and the dial are given
    // them.
    TelephoneTest() {
        page.Box("Handset", Vector3(-2, 0, 0));
        page.Object("Pickup").transform().SetPosition(Vector3(-2, 2, 0));
        // The dial's collider starts switched off, so taps go past it. The handset holds a
        // reference to it, and it can be tapped after the lift.
        page.Box("Dial", Vector3(2, 0, 0)).GetComponent<BoxCollider>()->SetEnabled(false);
        page.Label("Number");
        for (const char* sound : {"Tone", "Ring", "Click"}) Sound(sound);
        page.AnimatorWith(page.Object("Phone"), {});
        handset = &dynamic_cast<HandsetTap&>(page.Script(
            *FindObject("Handset"), "HandsetTap",
            {{"Controller", Named("Phone")}, {"pickupPoint", Named("Pickup")}, {"dialTone", Named("Tone")},
             {"ring", Named("Ring")}, {"dialCollider", Named("Dial")}}));
        // The digits are counted from 1, so dialCount 1, 2 and 3 read "5", "5" and "1". For this
        // the list needs one entry more than maxDialCount.
        dial = &dynamic_cast<DialTap&>(page.Script(
            *FindObject("Dial"), "DialTap",
            {{"maxDialCount", 3}, {"DialArray", {"", "5", "5", "1"}}, {"numberLabel", Named("Number")},
             {"click", Named("Click")}, {"dialTone", Named("Tone")}, {"ring", Named("Ring")}}));
    }
    static bool Plays(const char* sound) { return FindObject(sound)->GetComponent<AudioSource>()->isPlaying(); }
    HandsetTap* handset = nullptr;
    DialTap* dial = nullptr;
};

TEST_F(TelephoneTest, LiftTheHandsetDialTheNumberUntilItRingsAndHangUp) {
    EXPECT_FALSE(FindObject("Phone")->GetComponent<Animator>()->enabled) << "the handset disables its controller";
    page.TapOn("Dial");
    EXPECT_EQ(dial->dialCount, 0) << "the dial is out of reach on the cradle";

    page.TapOn("Handset");
    // The second tap comes while the handset is still rising. It must not count as hanging up, and
    // the handset has to arrive at the pickup point all the same.
    page.TapOn("Handset");
    test.RunFor(1.1);
    EXPECT_EQ(FindObject("Handset")->transform().position(), Vector3(-2, 2, 0));
    EXPECT_TRUE(handset->isLifted && Plays("Tone"));

    // The first tap starts a turn with its click, and the second falls into that turn. A count of
    // 1 shows that the second one was dropped.
    page.TapOn("Dial");
    EXPECT_TRUE(Plays("Click"));
    page.TapOn("Dial");
    EXPECT_EQ(dial->dialCount, 1) << "a turning dial takes no tap";
    // The turn is looked at part of the way through, at 0.75 seconds, and again after 1.65, when
    // it has to be over. The end is compared exactly, so the dial must be set back to no rotation
    // and not merely come close.
    test.RunFor(0.75);
    EXPECT_GT(glm::degrees(glm::angle(FindObject("Dial")->transform().localRotation())), 45.0f) << "the dial turns";
    test.RunFor(0.9);
    EXPECT_EQ(FindObject("Dial")->transform().localRotation(), Quaternion(1, 0, 0, 0)) << "and snaps back";
    EXPECT_EQ(LessonLabel::Text(FindObject("Number")), "5");
    // After one digit of three the dial tone still sounds.
    EXPECT_TRUE(Plays("Tone") && !Plays("Ring"));
    // With maxDialCount at 3 the ring begins at the second digit and goes on through the third, so
    // both rounds expect the same sounds.
    for (const char* number : {"55", "551"}) {
        page.TapOn("Dial");
        test.RunFor(1.6);
        EXPECT_EQ(LessonLabel::Text(FindObject("Number")), number);
        EXPECT_TRUE(!Plays("Tone") && Plays("Ring")) << "from the second-to-last digit the phone rings";
    }
    // The count has reached its limit of 3, so a further turn may not add to the number.
    page.TapOn("Dial");
    test.RunFor(1.6);
    EXPECT_EQ(LessonLabel::Text(FindObject("Number")), "551") << "no digits past maxDialCount";

    page.TapOn("Handset");
    // Four seconds and then 1.1 more lie on either side of the five that hanging up takes. Until
    // it is over the handset still counts as lifted.
    test.RunFor(4);
    EXPECT_TRUE(handset->isLifted) << "hanging up takes five seconds";
    test.RunFor(1.1);
    EXPECT_EQ(FindObject("Handset")->transform().position(), Vector3(-2, 0, 0));
    EXPECT_FALSE(handset->isLifted || Plays("Ring") || Plays("Tone"));
    // The dial is out of reach again, as it was at the start, so the next call also has to begin
    // with the handset.
    EXPECT_FALSE(FindObject("Dial")->GetComponent<BoxCollider>()->enabled);
}

TEST_F(TelephoneTest, ADialArrayTooShortLeavesTheNumberAsItIs) {
    // The list now ends at index 0, while the first turn asks for index 1. The count still goes
    // up, but there is no digit to add and reading one would run past the end of the list.
    dial->DialArray = {""};
    page.TapOn("Handset");
    test.RunFor(1.1);
    page.TapOn("Dial");
    test.RunFor(1.6);
    EXPECT_EQ(dial->dialCount, 1);
    EXPECT_EQ(LessonLabel::Text(FindObject("Number")), "");
}

// The crossing: south cars on layer 0, east cars on layer 1 (their speeds scale
// them), the light on layer 2: "eastgo" leads to its state tagged "Stop" (south
// halts), "southgo" to the one tagged "Go".
class TrafficLightTest : public MiniGamesTapTest {
protected:
    // The controller is built by hand, with clips that have a length and no curves. The script
    // depends on timing, tags and parameters, and those are all that the states need.
    TrafficLightTest() {
        auto controller = std::make_shared<AnimatorController>();
        controller->parameters = {{"eastgo", AnimatorControllerParameterType::Trigger},
                                  {"southgo", AnimatorControllerParameterType::Trigger},
                                  {"southcarspeed", AnimatorControllerParameterType::Float},
                                  {"eastcarspeed", AnimatorControllerParameterType::Float}};
        // Parameter 2 is southcarspeed, by its place in the list above. The east speed gets no
        // default here, and the test expects it to be 1 once the crossing has started.
        controller->parameters[2].defaultFloat = 1;
        // The speed parameter ties a state's playing speed to a float, so setting that float to 0
        // freezes the cars where they are in their clip.
        const auto state = [](const char* name, const char* tag, float seconds, bool loop, const char* speed) {
            AnimatorState s;
            s.name = name;
            s.tag = tag;
            s.motion = std::make_shared<AnimationClip>();
            s.motion->length = seconds;
            s.motion->loop = loop;
            s.speedParameter = speed;
            return s;
        };
        // The order of the loop fixes the layer numbers, south 0 and east 1, and the light pushed
        // after it becomes 2. CarsAt and the script's checks rely on those numbers.
        for (const char* layerName : {"South", "East"}) {
            AnimatorControllerLayer cars;
            cars.name = layerName;
            cars.states.push_back(state(layerName, "", 2, true, layerName == std::string("South") ? "southcarspeed" : "eastcarspeed"));
            controller->layers.push_back(cars);
        }
        AnimatorControllerLayer light;
        light.name = "Light";
        light.states = {state("Go", "Go", 0.5f, false, ""), state("Stop", "Stop", 0.5f, false, "")};
        // A destination is an index into the light's states: 0 is Go and 1 is Stop. The two lists
        // have to stay in step, or a trigger would lead to the wrong light.
        for (const auto& [trigger, destination] : {std::pair{"southgo", 0}, std::pair{"eastgo", 1}}) {
            AnimatorStateTransition to;
            to.destination = destination;
            // With no blending time the light is in its new state as soon as the trigger is taken.
            to.duration = 0;
            to.conditions.push_back({AnimatorConditionMode::If, trigger});
            light.anyStateTransitions.push_back(to);
        }
        controller->layers.push_back(light);
        SceneObject& crossing = page.Object("Crossing");
        animator = crossing.AddComponent<Animator>();
        animator->controller = controller;
        // The rebind comes after the controller is assigned, so that the animator takes up its
        // layers and parameters.
        animator->Rebind();
        page.Object("EastCar").AddComponent<MeshFilter>();
        game = &dynamic_cast<TrafficLightScript&>(page.Script(
            page.Object("Traffic"), "TrafficLightScript",
            {{"trafficAnimator", Named("Crossing")}, {"eastCar", Named("EastCar")}}));
    }
    // The whole part of the normalized time counts finished loops and the fraction is the place
    // within the clip. The tests therefore remove the whole part before they compare.
    float CarsAt(int layer) const { return animator->GetCurrentAnimatorStateInfo(layer).normalizedTime; }
    Animator* animator = nullptr;
    TrafficLightScript* game = nullptr;
};

TEST_F(TrafficLightTest, StopHaltsTheSouthCarsAtTheLineAndGoLetsThemOnWhileTheEastCarsHalt) {
    EXPECT_FALSE(animator->enabled);
    // The animator stays off for about the first second, and the crossing then starts with the
    // light on Stop.
    test.RunFor(1.1);
    ASSERT_TRUE(animator->enabled);
    EXPECT_EQ(animator->GetCurrentStateName(2), "Stop");
    EXPECT_EQ(animator->GetFloat("eastcarspeed"), 1);
    // The line lies about a third of the way into the cars' clip. The clip lasts 2 seconds, so the
    // cars get there after some 0.67 seconds and 1.5 leaves time to spare.
    test.RunFor(1.5);
    EXPECT_EQ(animator->GetFloat("southcarspeed"), 0) << "the south cars halt at the line";
    // The window from 0.3 to 0.36 checks where the cars stand, since a speed of 0 alone would also
    // hold for cars that halted too early or too late.
    const float halted = CarsAt(0) - std::floor(CarsAt(0));
    EXPECT_GT(halted, 0.3f);
    EXPECT_LT(halted, 0.36f);

    // The light already shows Stop, so the click adds nothing and the trigger seen here is the one
    // from the start.
    game->Stop_OnClick();
    EXPECT_EQ(LessonFixture::TriggersSet(*animator), std::vector<std::string>{"eastgo"}) << "only the start's trigger";
    game->Go_OnClick();
    EXPECT_EQ(LessonFixture::TriggersSet(*animator), std::vector<std::string>{"southgo"});
    // A frame passes so that the animator takes the trigger and the light enters Go. The Stop that
    // follows then comes too early in that state's half second and is refused.
    test.RunFrames(1);
    game->Stop_OnClick();
    EXPECT_TRUE(LessonFixture::TriggersSet(*animator).empty()) << "the light has not played through";
    // The Go state lasts 0.5 seconds, so 0.7 lets it play through. The south cars have their speed
    // back by then.
    test.RunFor(0.7);
    EXPECT_EQ(animator->GetFloat("southcarspeed"), 1);
    // The east cars go round in 2 seconds, so they come to their line within one loop, and the
    // limit of 3 allows for that wherever they were.
    EXPECT_TRUE(test.RunUntil([&] { return animator->GetFloat("eastcarspeed") == 0; }, 3)) << "the east cars halt";
    const float east = CarsAt(1) - std::floor(CarsAt(1));
    EXPECT_GT(east, 0.3f);
    EXPECT_LT(east, 0.36f);
}

TEST_F(TrafficLightTest, APressedButtonRestsForASecondAndCarsGetMeshesFromTheList) {
    auto& button = *page.Object("StopButton").AddComponent<Button>();
    // The button has to be blocked at once and released after one second; 1.05 leaves room for the
    // frame that releases it.
    game->DelayButtonInteractability(&button);
    EXPECT_FALSE(button.interactable);
    test.RunFor(1.05);
    EXPECT_TRUE(button.interactable);

    // The list of meshes is still empty at this point. Choosing from it has to leave the car as it
    // is.
    game->RandomizeCarMesh(1);
    EXPECT_EQ(FindObject("EastCar")->GetComponent<MeshFilter>()->sharedMesh, nullptr) << "no meshes, no change";
    // With a single mesh in the list the random choice has one possible result, which makes the
    // check exact.
    game->carMeshes = {std::make_shared<Mesh>()};
    // The east car, number 1, is the one car that was handed to the script. A call for number 0
    // has to pass without a car to change.
    game->RandomizeCarMesh(0);
    game->RandomizeCarMesh(1);
    EXPECT_EQ(FindObject("EastCar")->GetComponent<MeshFilter>()->sharedMesh, game->carMeshes[0]);
}

TEST_F(MiniGamesTapTest, DraggingTheClayShapesEachStageAlongItsAxisAndALeftDragStartsANewPot) {
    SceneObject& disc = page.Object("Disc");
    disc.AddComponent<PotteryDiscRotation>();
    SceneObject& clayObject = page.Box("Clay", Vector3(0));
    SkinnedMeshRenderer& clay = Shapes(clayObject, 3);
    auto& pottery = dynamic_cast<PotteryScriptSingle&>(
        page.Script(clayObject, "PotteryScriptSingle", {{"clay", Named("Clay")}, {"disc", Named("Disc")}, {"throwSpeed", 50}}));
    // The clay's place on the screen is read once, and each drag that is meant to shape it starts
    // there.
    const Vector2 clayPoint = *test.ScreenPointOf("Clay");
    const Vector2 left(-200, 0), up(0, 100);

    // Shaping begins with the last stage, number 2, which answers to upward movement. A sideways
    // drag must leave it alone.
    test.Drag(clayPoint, clayPoint + left, 4);
    EXPECT_EQ(Weights(clay, 3), (std::vector<float>{100, 100, 100})) << "stage 2 is shaped upward, not sideways";
    // This drag ends on the clay but starts 200 pixels to its left. The starting point decides
    // whether the clay is held.
    test.Drag(clayPoint + left, clayPoint, 4);
    EXPECT_EQ(Weights(clay, 3), (std::vector<float>{100, 100, 100})) << "a drag from beside the clay shapes nothing";
    // The rotation is noted before the drag and compared after it, to show that the disc moved in
    // the meantime.
    const Quaternion turning = disc.transform().localRotation();
    test.Drag(clayPoint, clayPoint + up, 2);
    EXPECT_EQ(Weights(clay, 3), (std::vector<float>{100, 100, 0}));
    // The upward drag took stage 2 from 100 to 0, so the work moves on to stage 1. The stages
    // count down.
    EXPECT_EQ(pottery.currentStage, 1);
    EXPECT_NE(disc.transform().localRotation(), turning) << "the wheel turns";

    // Stages 1 and 0 are both shaped sideways, so one long drag of 600 pixels to the left finishes
    // the two of them in a row.
    test.Drag(clayPoint, clayPoint + left * 3.0f, 6);
    EXPECT_EQ(Weights(clay, 3), (std::vector<float>{0, 0, 0}));
    EXPECT_TRUE(pottery.isFinished);
    // A left drag is also what starts a new pot. The finishing drag goes left too and must not be
    // taken for that, even if it carries on after the last stage.
    EXPECT_FALSE(pottery.isRegrowing) << "the drag that finished the pot does not start the next";
    const Quaternion stopped = disc.transform().localRotation();
    test.RunFrames(3);
    EXPECT_EQ(disc.transform().localRotation(), stopped) << "the wheel stops with the pot finished";

    // Subtracting the left vector makes this a drag of 200 pixels to the right.
    test.Drag(clayPoint, clayPoint - left, 2);
    EXPECT_FALSE(pottery.isRegrowing) << "only a drag to the left starts a new clay";
    test.Drag(clayPoint, clayPoint + left, 2);
    EXPECT_TRUE(pottery.isRegrowing);
    // The weights grow back over time: after 0.3 seconds the first is somewhere between 0 and 100,
    // which rules out a sudden jump.
    test.RunFor(0.3);
    EXPECT_GT(clay.GetBlendShapeWeight(0), 0);
    EXPECT_LT(clay.GetBlendShapeWeight(0), 100);
    EXPECT_TRUE(test.RunUntil([&] { return !pottery.isRegrowing; }, 2));
    EXPECT_EQ(Weights(clay, 3), (std::vector<float>{100, 100, 100}));
    // With all weights back at 100 the stage returns to 2, the last one, so the new pot is shaped
    // in the same order as the first.
    EXPECT_EQ(pottery.currentStage, 2);
    test.RunFrames(1);
    EXPECT_NE(disc.transform().localRotation(), stopped) << "the wheel turns again";
}

TEST_F(MiniGamesTapTest, ATapRegrowsTheStarfishArmStageByStageFromTheLast) {
    page.Box("Rock", Vector3(0));
    ParticleSystem& ripple = page.Effect("Ripple");
    SkinnedMeshRenderer& starfish = Shapes(page.Object("Starfish"), 2);
    // The helper leaves the weights at 100. They are set to 0 here so that the tap's jump back to
    // 100 can be seen.
    starfish.SetBlendShapeWeight(0, 0);
    starfish.SetBlendShapeWeight(1, 0);
    page.Script(page.Object("Game"), "StarfishScript", {{"starfish", Named("Starfish")}, {"touchRipple", Named("Ripple")}});
    test.RunFrames(1);
    // The ripple invites the first tap, so it plays until then and stops with it.
    EXPECT_TRUE(ripple.isPlaying());

    page.TapOn("Rock");
    EXPECT_FALSE(ripple.isPlaying());
    // The tap sets both stages to 100 and the last one starts to fall straight away, while stage 0
    // has to wait for it.
    EXPECT_EQ(starfish.GetBlendShapeWeight(0), 100) << "the earlier stage waits for the later";
    EXPECT_LT(starfish.GetBlendShapeWeight(1), 100);
    // After 45 frames the last stage is done and stage 0 is on its way, so the next tap interrupts
    // the regrowth in the middle.
    test.RunFrames(45);
    EXPECT_LE(starfish.GetBlendShapeWeight(1), 0);
    EXPECT_LT(starfish.GetBlendShapeWeight(0), 100);
    page.TapOn("Rock");
    EXPECT_GT(starfish.GetBlendShapeWeight(1), 90) << "a tap starts the regrowth over";
    // From 100 down to -2.5 is 102.5, which steps of 2.5 a frame would cover in 41 frames. Two
    // stages one after the other would then take 82, which fits into the 90 given here.
    test.RunFrames(90);
    EXPECT_EQ(Weights(starfish, 2), (std::vector<float>{-2.5f, -2.5f})) << "each stage ends just below 0";
}

TEST_F(MiniGamesTapTest, AnItemFliesIntoTheBoxItsNameNamesAndTheNextGrowsInUntilAllAreSorted) {
    page.Box("Wood", Vector3(-2, 0, 0));
    page.Box("Metal", Vector3(2, 0, 0));
    // The items are the children of the pile, and the pile is what the script is given. Their
    // scale of 0.5 is the size that a new item has to grow to.
    SceneObject& pile = page.Object("Stock");
    for (const char* item : {"WoodSpoon", "MetalSpoon"}) {
        SceneObject& piece = page.Object(item, &pile);
        piece.transform().SetPosition(Vector3(0, -2, 0));
        piece.transform().SetLocalScale(Vector3(0.5f));
    }
    auto& game = dynamic_cast<ComparingMaterialsPoint&>(
        page.Script(page.Object("Sorting"), "ComparingMaterialsPoint", {{"stockPile", Named("Stock")}}));
    test.RunFrames(1);
    for (int round = 0; round < 2; ++round) {
        // The order of the items is not assumed: each round asks which one is current. The test
        // stops here if there is none, because the lines below use it.
        ASSERT_TRUE(game.currentItem);
        EXPECT_TRUE(LessonFixture::Shows(game.currentItem.get()));
        // The name is copied, since the item itself is gone by the time the name is looked up
        // again.
        const std::string item = game.currentItem->name;
        // The box's name is the beginning of the item's name, so WoodSpoon belongs in Wood.
        const std::string right = item == "WoodSpoon" ? "Wood" : "Metal", wrong = right == "Wood" ? "Metal" : "Wood";

        page.TapOn(wrong);
        EXPECT_LT(FindObject(wrong)->transform().localScale().x, 1) << "a wrong box shrinks";
        // The collider is off while the box shrinks and recovers, so further taps cannot start the
        // movement again on top of itself.
        EXPECT_FALSE(FindObject(wrong)->GetComponent<BoxCollider>()->enabled);
        test.RunFor(1);
        EXPECT_NEAR(FindObject(wrong)->transform().localScale().x, 1, 0.001f) << "and comes back";
        // A wrong box leaves the item in play, so the same round can still be finished with the
        // right one.
        EXPECT_EQ(game.currentItem->name, item);

        page.TapOn(right);
        EXPECT_GT(FindObject(right)->transform().localScale().x, 1) << "the right box pulses";
        test.RunFor(1);
        EXPECT_FALSE(FindObject(item)) << "the item is in its box";
        EXPECT_NEAR(FindObject(right)->transform().localScale().x, 1, 0.001f);
        // After the second round there is no next item, so its size is checked in the first round
        // alone.
        if (game.currentItem) {
            EXPECT_NEAR(game.currentItem->transform().localScale().x, 0.5f, 0.001f) << "the next grows in";
        }
    }
    EXPECT_FALSE(game.currentItem);
    page.TapOn("Wood");
    // The box has to keep its size of 1. A tap that still counted would have made it pulse or
    // shrink.
    test.RunFor(1);
    EXPECT_NEAR(FindObject("Wood")->transform().localScale().x, 1, 1e-6f) << "taps do nothing once all are sorted";
}

TEST_F(MiniGamesTapTest, OpeningAPanelClosesItsSiblingsAndASecondTapClosesIt) {
    SceneObject& menu = page.Object("Menu");
    for (const char* name : {"PanelA", "PanelB"}) {
        // The two panels share one parent, which is what makes them siblings. The name is compared
        // as a string to put them on opposite sides, where a tap meets one of them.
        SceneObject& panel = page.Box(name, Vector3(name == std::string("PanelA") ? -2 : 2, 0, 0), &menu);
        panel.AddComponent<SpriteDropDownToggleScript>();
    }
    const auto scale = [](const char* name) { return FindObject(name)->transform().localScale().x; };
    page.TapOn("PanelA");
    test.RunFor(1);
    EXPECT_NEAR(scale("PanelA"), 1.5f, 0.002f);
    // PanelA is still open when PanelB is tapped, and it is not touched again. Its return to 1
    // therefore comes from the sibling's opening.
    page.TapOn("PanelB");
    test.RunFor(1);
    EXPECT_NEAR(scale("PanelA"), 1, 0.002f) << "a sibling opening closes it";
    EXPECT_NEAR(scale("PanelB"), 1.5f, 0.002f);
    page.TapOn("PanelB");
    test.RunFor(1);
    EXPECT_NEAR(scale("PanelB"), 1, 0.002f);
}

}  // namespace
