/*
 * Plays animator controllers on a small tree of objects in a test world and checks what they write
 * to transforms, renderers and component fields. The fixture loads kController onto "Bird" before
 * each test; two tests then replace it with controllers of their own. A test sets parameters or
 * calls Play, runs frames on the test clock and reads the state info and the driven values. Lid
 * and Recorder append to one shared list of calls, so the order of its strings is the order in
 * which events and state callbacks ran.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/Behaviour.h"
#include "platform/engine/FrameTask.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Time.h"
#include "platform/engine/TypeBuilder.h"
#include "platform/engine/animation/AnimationSystem.h"
#include "platform/engine/animation/Animator.h"
#include "platform/engine/render/MeshRenderer.h"
#include "platform/engine/render/SkinnedMeshRenderer.h"
#include "platform/engine/render/SpriteRenderer.h"
#include "support/TestWorld.h"

using namespace engine;

namespace {

// This outlives a single test, so SetUp has to clear it; strings left by an earlier test would
// break the exact list comparisons.
std::vector<std::string> calls;

// Receives the clips' events and exposes fields that clips drive by name.
struct Lid : Behaviour {
    float openness = 0;
    bool glowing = false;
    void Hit(int strength) { calls.push_back("Hit " + std::to_string(strength)); }
    void Done() { calls.push_back("Done"); }
    // The names published here are the ones kController uses: its curves drive "openness" and
    // "glowing", and its events call "Hit" and "Done".
    static void Describe(TypeBuilder<Lid>& t) {
        PAGELUME_FIELDS(t, openness, glowing);
        PAGELUME_OPERATIONS(t, Hit, Done);
    }
};

// Attached in kController to "Fly" alone, so entering or leaving "Idle" adds nothing to calls.
struct Recorder : StateMachineBehaviour {
    void OnStateEnter(Animator& a, const AnimatorStateInfo& s, int layer) override {
        // Writes 1 when the hash of the state's short name equals the hash of "Fly", so entering
        // Fly on the bird gives "enter 1 Bird".
        calls.push_back("enter " + std::to_string(s.shortNameHash == Animator::StringToHash("Fly") ? 1 : 0) + " " +
                        a.name());
    }
    void OnStateExit(Animator& a, const AnimatorStateInfo& s, int) override {
        calls.push_back(std::string("exit ") + (s.IsName("Fly") ? "Fly" : "other"));
    }
};

// Idle (a looping 1 s clip) -> Fly on "flap" (0.5 s blend); Fly (a 1 s clip
// moving "Wing" up, with events) -> Idle when "land" is set, after it played.
const char* kController = R"({
  "name": "Bird",
  "parameters": [{"name": "flap", "type": "Trigger"}, {"name": "land", "type": "Bool"},
                 {"name": "count", "type": "Int", "default": 2}, {"name": "pace", "type": "Float", "default": 1}],
  "layers": [{
    "name": "Base Layer",
    "defaultState": "Idle",
    "states": [
      {"name": "Idle", "tag": "Rest", "clip": {"name": "IdleClip", "loop": true, "curves": [
          {"path": "Wing", "property": "localPosition", "keys": [{"time": 0, "value": [0, 0, 0]}, {"time": 1, "value": [0, 0, 0]}]}]},
       "transitions": [{"to": "Fly", "conditions": [{"parameter": "flap", "mode": "If"}], "duration": 0.5}]},
      {"name": "Fly", "speedParameter": "pace", "behaviours": [{"type": "Recorder"}], "clip": {"name": "FlyClip", "curves": [
          {"path": "Wing", "property": "localPosition.y", "keys": [{"time": 0, "value": 0}, {"time": 1, "value": 2}]},
          {"path": "Wing", "property": "active", "interpolation": "step", "keys": [{"time": 0, "value": true}, {"time": 0.9, "value": false}]},
          {"component": "Lid", "property": "openness", "keys": [{"time": 0, "value": 0}, {"time": 1, "value": 1}]},
          {"component": "Lid", "property": "glowing", "keys": [{"time": 0, "value": false}, {"time": 0.5, "value": true}]},
          {"property": "material._Glossiness", "keys": [{"time": 0, "value": 0}, {"time": 1, "value": 0.5}]},
          {"property": "material._Color", "keys": [{"time": 0, "value": [1, 0, 0, 1]}, {"time": 1, "value": [0, 0, 1, 1]}]},
          {"path": "Wing", "property": "blendShape.Fold", "keys": [{"time": 0, "value": 0}, {"time": 1, "value": 100}]},
          {"path": "Badge", "property": "color.a", "keys": [{"time": 0, "value": 1}, {"time": 1, "value": 0}]}],
        "events": [{"time": 0.5, "function": "Hit", "argument": 3}, {"time": 1, "function": "Done"}]},
       "transitions": [{"to": "Idle", "hasExitTime": true, "exitTime": 1, "duration": 0,
                        "conditions": [{"parameter": "land", "mode": "If"}]}]}
    ]}]})";

class AnimatorTest : public ::testing::Test {
protected:
    // A failed ASSERT in here makes GoogleTest skip the test body, so the tests can rely on the
    // pointers being set.
    void SetUp() override {
        calls.clear();
        TypeRegistry::Global().Register<Lid>("Lid");
        // This has to come before FromJson: the document names "Recorder" as a behaviour type, and
        // a type that is not registered makes the whole controller fail to load.
        StateMachineBehaviour::Register<Recorder>("Recorder");
        auto loaded = AnimatorController::FromJson(kController, "Bird");
        ASSERT_TRUE(loaded) << loaded.error();
        bird = &CreateObject("Bird");
        // The names of the children must equal the curve paths "Wing" and "Badge", which are
        // looked up below the object that holds the Animator.
        wing = &CreateObject("Wing", &bird->transform());
        auto mesh = std::make_shared<Mesh>();
        // One vertex is enough for a blend shape, which carries one offset for it. "Fold" is the
        // first shape, so its weight is read at index 0.
        mesh->vertices = {Vector3(0)};
        mesh->blendShapes.push_back({"Fold", {Vector3(0, 1, 0)}, {}});
        wingSkin = wing->AddComponent<SkinnedMeshRenderer>();
        wingSkin->sharedMesh = mesh;
        badge = CreateObject("Badge", &bird->transform()).AddComponent<SpriteRenderer>();
        lid = bird->AddComponent<Lid>();
        renderer = bird->AddComponent<MeshRenderer>();
        animator = bird->AddComponent<Animator>();
        animator->controller = loaded.value();
        test.world().time().fixedDeltaTime = 1.0f / 60;
    }

    float WingY() const { return wing->transform().localPosition().y; }

    TestWorld test;
    // These pointers own nothing. SetUp fills them with objects and components that live in the
    // test's world.
    SceneObject* bird = nullptr;
    SceneObject* wing = nullptr;
    Lid* lid = nullptr;
    MeshRenderer* renderer = nullptr;
    SkinnedMeshRenderer* wingSkin = nullptr;
    SpriteRenderer* badge = nullptr;
    Animator* animator = nullptr;
};

TEST_F(AnimatorTest, TriggerMovesFromTheDefaultStateThroughATransition) {
    // With no trigger set, Idle's one transition cannot start, so these frames stay in the default
    // state.
    test.RunFrames(3);
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Idle"));
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Base Layer.Idle"));
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsTag("Rest"));
    animator->SetTrigger("flap");
    // One update is enough to start the transition. Fly is then the next state, and Idle stays the
    // current one until the blend ends.
    test.RunFrames(1);
    EXPECT_TRUE(animator->IsInTransition(0));
    EXPECT_TRUE(animator->GetNextAnimatorStateInfo(0).IsName("Fly"));
    EXPECT_FALSE(animator->GetBool("flap")) << "the transition used up the trigger";
    // Fly's y is about 2 * 0.25 = 0.5 here and its weight about a half, so the blend with Idle's 0
    // gives roughly 0.25, well inside the two bounds.
    test.RunFor(0.25);
    EXPECT_TRUE(animator->IsInTransition(0)) << "half-way through the 0.5 s blend";
    EXPECT_GT(WingY(), 0.05f);
    EXPECT_LT(WingY(), 0.6f) << "blended between Idle's 0 and Fly's rising y";
    // Together with the 0.25 s above this passes the 0.5 s blend, after which Fly becomes the
    // current state.
    test.RunFor(0.3);
    EXPECT_FALSE(animator->IsInTransition(0));
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Fly"));
}

TEST_F(AnimatorTest, NormalisedTimeGrowsPastOneAndTheClipDrivesItsTargets) {
    animator->Play("Fly", 0, 0);
    // Half-way through the 1 s clip each linear curve is at its middle: y goes 0 to 2 and reads 1,
    // the gloss goes 0 to 0.5 and reads 0.25, and the fold goes 0 to 100 and reads 50.
    test.RunFor(0.5);
    EXPECT_NEAR(WingY(), 1.0f, 0.05f);
    EXPECT_NEAR(lid->openness, 0.5f, 0.03f) << "a float field by name";
    EXPECT_TRUE(lid->glowing) << "a bool field by name";
    EXPECT_NEAR(renderer->propertyBlock.GetFloat("_Glossiness"), 0.25f, 0.02f) << "a material float";
    EXPECT_NEAR(renderer->propertyBlock.GetColor("_Color").b, 0.5f, 0.03f) << "a material colour";
    EXPECT_NEAR(wingSkin->GetBlendShapeWeight(0), 50.0f, 3.0f) << "a blend shape by name";
    EXPECT_NEAR(badge->color.a, 0.5f, 0.03f) << "one channel of a sprite's colour";
    // The curve names "color.a", so just the alpha is written and red keeps the value it had
    // before the animation.
    EXPECT_EQ(badge->color.r, 1.0f) << "the other channels keep their values";
    EXPECT_TRUE(wing->activeSelf());
    // About 1.5 s have now been played. Fly is past its exit time but stays current, because its
    // transition also needs "land", which is false by default.
    test.RunFor(1.0);
    const AnimatorStateInfo info = animator->GetCurrentAnimatorStateInfo(0);
    EXPECT_GT(info.normalizedTime, 1.4f) << "keeps growing after the clip ended";
    EXPECT_FLOAT_EQ(info.length, 1.0f);
    EXPECT_NEAR(WingY(), 2.0f, 1e-4f) << "holds the last pose";
    EXPECT_FALSE(wing->activeSelf()) << "the active flag turned off at 0.9";
}

TEST_F(AnimatorTest, WaitingForTheAnimationAsLessonsDo) {
    struct Sequencer : Behaviour {
        Ref<Animator> anim;
        bool finished = false;
        FrameTask Run() {
            anim->SetTrigger("flap");
            // Lets a frame pass so that the animator can take the trigger before the condition
            // below is first asked.
            co_await NextFrame();
            // Both halves are needed. During the blend the current state is still Idle, whose time
            // must not be taken for Fly's; once the blend is over, a value above 1 means Fly has
            // played through.
            co_await Until([this] {
                return anim->GetCurrentAnimatorStateInfo(0).normalizedTime > 1 && !anim->IsInTransition(0);
            });
            finished = true;
        }
    };
    auto* s = bird->AddComponent<Sequencer>();
    // This must be set before the task starts, because Run uses anim ahead of its first wait.
    s->anim = animator;
    test.RunFrames(1);
    s->StartTask(s->Run());
    ASSERT_TRUE(test.RunUntil([&] { return s->finished; }, 5));
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Fly"));
    // Fly's clock starts with the blend, so the 0.5 s of blending is part of its 1 s and is not
    // added to it. The remainder is the frame before the task and the steps around the waits.
    EXPECT_NEAR(Time::time(), 1.05, 0.05) << "one play of Fly, which began with the blend";
}

TEST_F(AnimatorTest, PlayRestartsAStateFromItsStartAndEventsFireOncePerPlay) {
    animator->Play("Fly", 0, 0);
    // Long enough to pass the events at 0.5 s and at the clip's very end, 1 s. The clip does not
    // loop, so "Hit" is not repeated.
    test.RunFor(1.2);
    EXPECT_EQ(calls, (std::vector<std::string>{"enter 1 Bird", "Hit 3", "Done"}));
    // Empties the list so that the next comparison covers the second play alone.
    calls.clear();
    // Playing the state that is already current still leaves it and enters it again, which is why
    // "exit Fly" comes first in the next list. The state info reads 0 at once, before a frame has
    // run.
    animator->Play("Fly", 0, 0);
    EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.0f);
    test.RunFrames(2);
    EXPECT_LT(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.1f);
    EXPECT_LT(WingY(), 0.1f) << "back at the start of the clip";
    // With the two frames above this passes 0.5 s but not 1 s, so "Hit" is called again and "Done"
    // is not.
    test.RunFor(0.6);
    EXPECT_EQ(calls, (std::vector<std::string>{"exit Fly", "enter 1 Bird", "Hit 3"}));
    // An unknown state name ends in a warning in the log, not in an exception.
    animator->Play("Nowhere");
    EXPECT_TRUE(test.log().Contains(LogLevel::Warning, "no state 'Nowhere'"));
}

TEST_F(AnimatorTest, StateBehavioursRunOnEnterAndLeave) {
    animator->SetTrigger("flap");
    // Set from the very start, yet Fly still plays through once, because its transition asks for
    // exit time 1 as well as "land".
    animator->SetBool("land", true);
    test.RunFor(2.0);
    EXPECT_EQ(calls, (std::vector<std::string>{"enter 1 Bird", "Hit 3", "exit Fly", "Done"}))
        << "entered as the blend began; left at its exit time, in the update whose events then fire";
    // The trigger was used up by the first transition, so nothing starts Fly a second time.
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Idle"));
}

TEST_F(AnimatorTest, ADisabledAnimatorFreezesAndGoesOnWhenEnabled) {
    animator->Play("Fly", 0, 0);
    test.RunFor(0.3);
    // Both values are compared for exact equality after a second of frames, so a single update
    // while disabled would show.
    const float y = WingY();
    const float t = animator->GetCurrentAnimatorStateInfo(0).normalizedTime;
    animator->SetEnabled(false);
    test.RunFor(1);
    EXPECT_EQ(WingY(), y);
    EXPECT_EQ(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, t);
    animator->SetEnabled(true);
    // Time goes on from where it stood: about 0.3 + 0.2 = 0.5. Had the disabled second been
    // counted, it would be near 1.5.
    test.RunFor(0.2);
    EXPECT_NEAR(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, t + 0.2f, 0.03f);
    // Holds the state's time while the component itself stays enabled. Another 0.2 s of play would
    // be far outside the 0.03 tolerance.
    animator->StopPlayback();
    test.RunFor(0.2);
    EXPECT_NEAR(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, t + 0.2f, 0.03f) << "stopped";
}

TEST_F(AnimatorTest, SpeedParameterAndTimeScaleSetThePace) {
    animator->Play("Fly", 0, 0);
    // "pace" is the speed parameter of Fly, so 0.25 s at speed 2 covers 0.5 of the 1 s clip.
    animator->SetFloat("pace", 2);
    test.RunFor(0.25);
    EXPECT_NEAR(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.5f, 0.03f);
    // The reported length is the time one play takes at the present speed: 1 s / 2 = 0.5 s.
    EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo(0).length, 0.5f);
    // Frames still run at scale 0, but game time does not advance, so the state keeps its 0.5.
    Time::SetTimeScale(0);
    test.RunFor(0.5);
    EXPECT_NEAR(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.5f, 0.03f) << "game time stopped";
    animator->updateMode = AnimatorUpdateMode::UnscaledTime;
    // Real time moves on despite the scale, and "pace" still applies: 0.5 + 0.25 * 2 = 1.0.
    test.RunFor(0.25);
    EXPECT_NEAR(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 1.0f, 0.04f) << "real time goes on";
}

TEST_F(AnimatorTest, ParametersKeepTheirTypes) {
    EXPECT_TRUE(animator->HasParameter("count"));
    EXPECT_FALSE(animator->HasParameter("Count")) << "names are case-sensitive";
    EXPECT_EQ(animator->parameterCount(), 4);
    EXPECT_EQ(animator->GetInteger("count"), 2) << "the document's default";
    animator->SetInteger("count", 5);
    EXPECT_EQ(animator->GetInteger("count"), 5);
    // A float for an Int parameter is refused as a whole; it is not cut down to 1, so the 5 set
    // before must survive.
    animator->SetFloat("count", 1.5f);
    animator->SetBool("missing", true);
    EXPECT_EQ(animator->GetInteger("count"), 5);
    // The exact count also shows that the valid calls above gave no warning.
    EXPECT_EQ(test.log().Count(LogLevel::Warning), 2) << "a wrong type and an unknown name are warned about";
    EXPECT_EQ(animator->layerCount(), 1);
    EXPECT_EQ(animator->GetLayerName(0), "Base Layer");
}

TEST_F(AnimatorTest, ConditionModesCompareNumbers) {
    // The rows with equal threshold and value test the borders: "Greater" is strict, so 3 against
    // 3 does not move.
    const struct {
        const char* mode;
        float threshold;
        int value;
        bool moves;
    } cases[] = {{"Greater", 2, 3, true}, {"Greater", 3, 3, false}, {"Less", 3, 2, true},
                 {"Equals", 3, 3, true},  {"Equals", 3, 4, false},  {"NotEqual", 3, 4, true}};
    for (const auto& c : cases) {
        // The mode and the threshold are spliced between raw strings. std::to_string writes 2 as
        // "2.000000", which is still a valid JSON number.
        const std::string doc = std::string(R"({"parameters": [{"name": "n", "type": "Int"}], "layers": [{"states": [
            {"name": "A", "transitions": [{"to": "B", "duration": 0, "conditions": [{"parameter": "n", "mode": ")") +
                                c.mode + R"(", "threshold": )" + std::to_string(c.threshold) + R"(}]}]},
            {"name": "B"}]}]})";
        auto controller = AnimatorController::FromJson(doc, "modes");
        ASSERT_TRUE(controller) << controller.error();
        // Assigning a controller has to start again from its first state, A. Otherwise the second
        // row, which expects no move, would still find B from the first. The parameter "n" belongs
        // to this controller, so it is set after the assignment.
        animator->controller = controller.value();
        animator->SetInteger("n", c.value);
        // The transition has duration 0, so there is no blend to wait for before B is the current
        // state.
        test.RunFrames(2);
        EXPECT_EQ(animator->GetCurrentAnimatorStateInfo(0).IsName("B"), c.moves) << c.mode << " " << c.value;
    }
}

TEST_F(AnimatorTest, LaterLayersOverrideByWeight) {
    // Each layer has one state with a single key, so its pose is constant and the expected values
    // do not depend on time.
    const char* doc = R"({"layers": [
        {"name": "Base", "states": [{"name": "Low", "clip": {"curves": [
            {"path": "Wing", "property": "localPosition", "keys": [{"time": 0, "value": [0, 0, 0]}]}]}}]},
        {"name": "Top", "weight": 0.5, "states": [{"name": "High", "clip": {"curves": [
            {"path": "Wing", "property": "localPosition", "keys": [{"time": 0, "value": [0, 4, 0]}]}]}}]}]})";
    auto controller = AnimatorController::FromJson(doc, "layers");
    ASSERT_TRUE(controller) << controller.error();
    animator->controller = controller.value();
    test.RunFrames(1);
    // The upper layer pulls the lower result towards its own by its weight: 0 + (4 - 0) * 0.5 = 2.
    // At weight 1, below, it replaces it completely and gives 4.
    EXPECT_NEAR(WingY(), 2.0f, 1e-4f);
    animator->SetLayerWeight(1, 1);
    test.RunFrames(1);
    EXPECT_NEAR(WingY(), 4.0f, 1e-4f);
    EXPECT_EQ(animator->GetLayerIndex("Top"), 1);
}

TEST_F(AnimatorTest, AnimatorsRunOnlyWhileActiveAndEnabled) {
    test.RunFrames(1);
    EXPECT_EQ(AnimationSystem::Current().animatorCount(), 1);
    bird->SetActive(false);
    // No frame is run in between: deactivating the object takes its animator out of the system at
    // once.
    EXPECT_EQ(AnimationSystem::Current().animatorCount(), 0);
    // Active again before Destroy, so the last count shows that destroying a running animator
    // removes it too. That count is read after a frame has run.
    bird->SetActive(true);
    Destroy(bird);
    test.RunFrames(1);
    EXPECT_EQ(AnimationSystem::Current().animatorCount(), 0);
}

}  // namespace
