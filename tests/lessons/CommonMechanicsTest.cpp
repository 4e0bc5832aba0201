/*
 * Exercises the small mechanics that lessons share: tap detection, labels that face the viewer,
 * waiting on an animation, transition timing and engine settings that are put back. Each test
 * builds its own LessonFixture and drives it through the TestWorld it owns, sending simulated
 * input or running frames before reading the results. The tap tests add a TapProbe to the page,
 * which asks LessonTap on each update and accumulates the answers. The counts are therefore
 * running totals, and later expectations in a test build on earlier input.
 */
#include <gtest/gtest.h>

#include "lessons/common/AnimationWait.h"
#include "lessons/common/Billboard.h"
#include "lessons/common/EngineSettingsGuard.h"
#include "lessons/common/LessonTap.h"
#include "lessons/common/TransitionTimer.h"
#include "platform/engine/Application.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/engine/physics/Physics.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/RectTransform.h"
#include "support/LessonFixture.h"

using namespace engine;

namespace {

// Records what each idiom saw on each frame.
struct TapProbe : Behaviour {
    int anywhere = 0;
    std::vector<std::string> pointerHits, touchHits;
    // A press that was still reported on the following frame would be added again, which is how
    // these counters expose double counting.
    void Update() override {
        anywhere += LessonTap::TapAnywhere() ? 1 : 0;
        if (SceneObject* hit = LessonTap::PointerRayHit()) pointerHits.push_back(hit->name);
        if (SceneObject* hit = LessonTap::TouchRayHit(LessonTap::FirstCamera())) touchHits.push_back(hit->name);
    }
};

class CommonMechanicsTest : public ::testing::Test {
protected:
    LessonFixture page;
    // A reference into page, so page must stay declared before it: members are initialised in
    // declaration order.
    TestWorld& test = page.test();
};

TEST_F(CommonMechanicsTest, OnlyTheFirstTouchBeginningCountsAsATap) {
    page.Boxes({"box1", "box2"});
    auto& probe = page.Add<TapProbe>();
    const Vector2 box1 = *test.ScreenPointOf("box1"), box2 = *test.ScreenPointOf("box2");

    test.HoldTouch(box1, 0);
    EXPECT_EQ(probe.anywhere, 1);
    test.HoldTouch(box2, 1);  // a second finger while the first is held
    test.LiftTouch(box2, 1);
    test.LiftTouch(box1, 0);
    EXPECT_EQ(probe.anywhere, 1) << "the second finger is no tap";
    EXPECT_EQ(probe.touchHits, std::vector<std::string>{"box1"});
    EXPECT_EQ(probe.pointerHits, std::vector<std::string>{"box1"}) << "a touch counts as a pointer press";

    test.HoldTouch(box2, 0);
    test.CancelTouch(0);
    EXPECT_EQ(probe.anywhere, 2) << "a cancelled touch began as a tap";
    test.RunFrames(3);
    EXPECT_EQ(probe.anywhere, 2) << "and is not counted again";
}

TEST_F(CommonMechanicsTest, ADragOrAPinchIsOneTapWhateverItsFingersDo) {
    auto& probe = page.Add<TapProbe>();
    // Five steps over 200 units give the touch several moving frames, each a chance for a wrong
    // extra count.
    test.TouchDrag(page.ScreenCentre(), page.ScreenCentre() + Vector2(200, 0), 5);
    EXPECT_EQ(probe.anywhere, 1) << "moving is no further tap";
    test.Pinch(page.ScreenCentre(), 100, 300, 4);
    EXPECT_EQ(probe.anywhere, 2) << "the second finger of a pinch is no tap";
}

TEST_F(CommonMechanicsTest, AMouseClickIsAPointerPressAndARayMissingEverythingHitsNothing) {
    page.Boxes({"box1"});
    auto& probe = page.Add<TapProbe>();
    test.Click(*test.ScreenPointOf("box1"));
    // A point near the screen's corner, away from box1: it raises the anywhere count but adds no
    // ray hit.
    test.Click(Vector2(1, 1));
    EXPECT_EQ(probe.pointerHits, std::vector<std::string>{"box1"});
    EXPECT_EQ(probe.anywhere, 2) << "without a touch screen the mouse makes the first touch";
}

TEST_F(CommonMechanicsTest, APressOnAnInteractableScreenControlIsNoLessonTap) {
    page.Boxes({"box1"});
    auto& probe = page.Add<TapProbe>();
    SceneObject& canvas = page.Object("Canvas");
    canvas.AddComponent<Canvas>();
    SceneObject& home = page.Object("home", &canvas);
    auto* rect = home.AddComponent<RectTransform>();
    // Large enough to cover the screen, so the point over box1 also lies on the button.
    rect->SetSizeDelta(Vector2(4000, 4000));
    home.AddComponent<Image>();
    auto* button = home.AddComponent<Button>();

    test.Tap(*test.ScreenPointOf("box1"));
    test.Click(*test.ScreenPointOf("box1"));
    EXPECT_EQ(probe.anywhere, 0);
    EXPECT_TRUE(probe.pointerHits.empty() && probe.touchHits.empty());

    button->interactable = false;
    test.Tap(*test.ScreenPointOf("box1"));
    EXPECT_EQ(probe.anywhere, 1) << "a control that cannot be used does not block";
}

TEST_F(CommonMechanicsTest, ALabelFacesAwayFromTheMirroredCameraPoint) {
    SceneObject& label = page.Object("label");
    label.transform().SetPosition(Vector3(2, 0, 0));
    Billboard::FaceViewer(label.transform(), &page.camera());
    // The direction from the camera to the label. A dot product of 1 with the label's forward
    // means that both point the same way.
    const Vector3 away = glm::normalize(label.transform().position() - page.camera().transform().position());
    EXPECT_NEAR(glm::dot(label.transform().forward(), away), 1.0f, 1e-4f);
    EXPECT_NEAR(label.transform().up().y, glm::length(Vector3(label.transform().up())), 0.1f) << "upright";
}

TEST_F(CommonMechanicsTest, WaitingForAnAnimationEndsAfterItsStatePlaysOnce) {
    SceneObject& actor = page.Object("actor");
    Animator& animator = page.AnimatorWith(actor, {"Go"}, 1.0f);
    bool done = false;
    struct Runner : Behaviour {};
    auto& runner = page.Add<Runner>();
    // The lambda captures nothing and takes its pointers as parameters. Parameters are copied into
    // the coroutine's frame, while captures would die with the temporary lambda at the end of this
    // statement.
    runner.StartTask([](Ref<Animator> a, bool* d) -> FrameTask {
        co_await TriggerAndWait(a, "Go", 0.9f);
        *d = true;
    }(&animator, &done));
    // 0.8 stays below the 0.9 threshold; the further 0.3 brings the total to 1.1 and passes it.
    test.RunFor(0.8);
    EXPECT_FALSE(done);
    EXPECT_TRUE(InState(&animator, "Go"));
    test.RunFor(0.3);
    EXPECT_TRUE(done) << "the 0.9 threshold passed";
}

TEST_F(CommonMechanicsTest, TransitionFactorsClampAndAZeroLengthIsDoneAtOnce) {
    TransitionTimer t;
    t.fTransitionTime = 2;
    t.Restart();
    // 0.5 of 2 gives 0.25. An argument multiplies the progress: 3 gives 0.75, and 4 gives 2 / 2 =
    // 1.
    t.Tick(0.5f);
    EXPECT_FLOAT_EQ(t.Factor(), 0.25f);
    EXPECT_FLOAT_EQ(t.Factor(3), 0.75f);
    EXPECT_FLOAT_EQ(t.Factor(4), 1.0f);
    t.Tick(5);
    EXPECT_TRUE(t.Idle());
    t.fTransitionTime = 0;
    t.Restart();
    EXPECT_FLOAT_EQ(t.Factor(), 1.0f) << "no division by a zero length";
}

TEST_F(CommonMechanicsTest, SettingsComeBackWhenTheLastGuardGoes) {
    Physics::SetGravity(Vector3(0, -9.81f, 0));
    Application::SetTargetFrameRate(60);
    {
        EngineSettingsGuard magnet;
        magnet.SetGravity(Vector3(0, 0, 9.81f));
        {
            EngineSettingsGuard villi;
            villi.SetTargetFrameRate(30);
            villi.SetGravity(Vector3(1, 0, 0));
            // Only the inner guard changes the time scale, yet it too must be back at 1 once the
            // outer guard has gone.
            villi.SetTimeScale(0.5f);
        }
        EXPECT_EQ(Physics::gravity(), Vector3(1, 0, 0)) << "another guard still holds the page's settings";
        EXPECT_EQ(Application::targetFrameRate(), 30);
    }
    EXPECT_EQ(Physics::gravity(), Vector3(0, -9.81f, 0));
    EXPECT_EQ(Application::targetFrameRate(), 60);
    EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);
}

}  // namespace
