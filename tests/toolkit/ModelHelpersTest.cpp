/*
 * Exercises small interactive scene helpers: turning and zooming a model by touch, tap-driven
 * toggles and event sequences, fades, link opening, time-scale pauses and delayed physics. A test
 * builds a few objects, configures the helper on them, then feeds synthetic touches and runs
 * frames before it reads back transforms, flags, colours or log entries. Time's scale and the list
 * of opened URLs are static and outlast a single scene. Tests that change the scale therefore set
 * it back to 1, and those about links compare the list's size with the size they started from.
 */
#include <cmath>
#include <string>
#include <vector>

#include "platform/engine/Application.h"
#include "platform/engine/Time.h"
#include "platform/engine/physics/Rigidbody.h"
#include "ar/PrefabUnloader.h"
#include "core/GameManager.h"
#include "platform/engine/render/QualitySettings.h"
#include "platform/engine/render/SpriteRenderer.h"
#include "platform/text/RichTextLabel3D.h"
#include "toolkit/AnimationEventSequenceScript.h"
#include "toolkit/ChangeMainCameraRenderingPath.h"
#include "toolkit/ClickToToggleObjects.h"
#include "toolkit/DelayRigidsAndColliders.h"
#include "toolkit/GameObjectVisibilityToggleScript.h"
#include "toolkit/ModelRotator.h"
#include "toolkit/OnMouseDownColliderEventHandler.h"
#include "toolkit/SimpleZoom.h"
#include "toolkit/TimeScalePause.h"
#include "toolkit/ToggleFade.h"
#include "toolkit/URLLink.h"
#include "toolkit/Wobble.h"
#include "toolkit/ToolkitFixture.h"
#include "toolkit/TMProLinkOpener.h"
#include "platform/engine/render/RenderWorldFixture.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/UiDocument.h"
#include "platform/text/RichTextLabel.h"
#include "platform/text/TextComponents.h"

namespace {

using namespace engine;

using ModelHelpers = ToolkitFixture;

// Maps a negative angle into the range from 0 to 360 by adding one turn, so -20 reads as 340. One
// turn is enough for angles above -360.
float Yaw(const SceneObject& o) {
    const float y = o.transform().localEulerAngles().y;
    return y < 0 ? y + 360 : y;
}

TEST_F(ModelHelpers, AFingerDragTurnsTheModelAndPausesItsSpinUntilLifted) {
    auto& model = CreateObject("Model");
    // With revolveSpeed at 0 the model does not spin by itself, so the first checks see nothing
    // but the effect of RotateModel.
    auto& rotator = Add<ModelRotator>(CreateObject("Rotator"), [&](ModelRotator& r) {
        r.objModel = &model;
        r.revolveSpeed = 0;
    });
    model.transform().SetLocalEulerAngles({20, 10, 5});
    // A drag of 30 pixels subtracts 30 degrees: 10 - 30 = -20, which Yaw reports as 340. The x and
    // z angles of 20 and 5 must not survive the call.
    rotator.RotateModel(30);
    EXPECT_NEAR(Yaw(model), 340, 1e-3f) << "yaw 10 dragged 30 pixels wraps to 340";
    EXPECT_NEAR(model.transform().localEulerAngles().x, 0, 1e-3f) << "pitch and roll are reset";

    rotator.revolveSpeed = 90;
    test.input().BeginTouch(0, {100, 50});
    test.RunFrames(1);
    EXPECT_TRUE(rotator.isPaused);
    // Read after the touch has paused the spin. Taken earlier, the value would miss the rotation
    // of the frame in between, and the difference of 10 degrees would not hold.
    const float before = Yaw(model);
    test.input().MoveTouch(0, {110, 50});
    test.RunFrames(1);
    EXPECT_NEAR(Yaw(model), before - 10, 1e-2f) << "the drag turns it, the spin is paused";
    test.input().CancelTouch(0);
    test.RunFrames(2);
    EXPECT_TRUE(rotator.isPaused) << "a cancelled touch does not resume the spin";
    // The cancelled touch left the pause in place, so a second touch that ends normally is needed
    // to clear it.
    test.input().BeginTouch(0, {100, 50});
    test.RunFrames(1);
    test.input().EndTouch(0, {100, 50});
    test.RunFrames(1);
    EXPECT_FALSE(rotator.isPaused);
    const float resumed = Yaw(model);
    test.RunFrames(1);
    EXPECT_NE(Yaw(model), resumed) << "spinning again";
}

TEST_F(ModelHelpers, APinchDividesTheFieldOfViewWithinItsBounds) {
    CreateObject("Zoom").AddComponent<SimpleZoom>();
    struct Case {
        float fov, expected;
    };
    // The fingers start 110 - 90 = 20 pixels apart and end 120 - 80 = 40 apart, a scale of 2. A
    // field of view of 40 becomes 20, while 15 / 2 = 7.5 falls below the lower bound and is held
    // at 10.
    for (const Case c : {Case{40, 20}, Case{15, 10}}) {
        camera->fieldOfView = c.fov;
        test.input().BeginTouch(0, {90, 50});
        test.input().BeginTouch(1, {110, 50});
        test.RunFrames(1);
        // Set again once both fingers are down, so the pinch starts from the case's value whatever
        // the frame with the new touches did to it.
        camera->fieldOfView = c.fov;
        test.input().MoveTouch(0, {80, 50});
        test.input().MoveTouch(1, {120, 50});  // the fingers' spread doubles: a pinch scale of 2
        test.RunFrames(1);
        EXPECT_NEAR(camera->fieldOfView, c.expected, 1e-3f) << "from " << c.fov;
        test.input().EndTouch(0, {80, 50});
        test.input().EndTouch(1, {120, 50});
        // The lifted fingers must be processed before the next case reuses touch ids 0 and 1.
        test.RunFrames(2);
    }
}

TEST_F(ModelHelpers, ALiquidAtRestSettlesAndAFrozenFrameChangesNothing) {
    auto& liquid = CreateObject("Liquid");
    auto& wobble = *liquid.AddComponent<Wobble>();
    test.RunFrames(2);  // lastPos and lastRot caught up with the object
    // Set by hand because an object at rest adds no wobble of its own; what remains to be seen is
    // the decay.
    wobble.wobbleAmountToAddX = 0.02f;
    const float before = wobble.wobbleAmountToAddX;
    test.RunFrames(1);
    // One frame moves the amount towards zero by the fraction deltaTime * Recovery, so the
    // expected value has to use the same frame's deltaTime.
    EXPECT_NEAR(wobble.wobbleAmountToAddX, before * (1 - Time::deltaTime() * wobble.Recovery), 1e-6f);

    // A scale of 0 makes deltaTime 0. A velocity computed as movement divided by frame time would
    // turn into NaN or infinity here and then spread into the wobble amounts.
    Time::SetTimeScale(0);
    const float held = wobble.wobbleAmountToAddX, time = wobble.time;
    test.RunFrames(2);
    EXPECT_EQ(wobble.wobbleAmountToAddX, held);
    EXPECT_EQ(wobble.time, time);
    EXPECT_TRUE(std::isfinite(wobble.velocity.x)) << "no division by a zero frame time";
    Time::SetTimeScale(1);
}

TEST_F(ModelHelpers, ATapGrowsHiddenObjectsToTheirSizeOnce) {
    auto& a = CreateObject("A");
    a.transform().SetLocalScale({2, 2, 2});
    auto& box = Box("Box");
    Add<ClickToToggleObjects>(box, [&](ClickToToggleObjects& c) { c.childGO = {&a}; });
    // The first frame shrinks the child to zero, so its authored size of 2 has to be remembered
    // before that for the tap to grow it back.
    test.RunFrames(1);
    EXPECT_EQ(a.transform().localScale(), Vector3(0));
    test.Tap(kCentre);
    EXPECT_FALSE(box.GetComponent<Collider>()->enabled) << "one tap only";
    // Growth is spread over frames; the tolerance of 0.011 accepts an end value just short of 2.
    test.RunFrames(80);
    EXPECT_NEAR(a.transform().localScale().x, 2, 0.011f);
}

TEST_F(ModelHelpers, AVisibilityToggleShowsItsObjectAndHidesTheGroupsOthers) {
    auto& group = CreateObject("Group");
    std::vector<SceneObject*> shown;
    std::vector<GameObjectVisibilityToggleScript*> toggles;
    for (int i = 0; i < 3; ++i) {
        shown.push_back(&CreateObject("Shown" + std::to_string(i)));
        // The boxes stand at x = -1.5, 0 and 1.5, far enough apart for a tap to hit one of them.
        // They share the group as parent, which is what links the toggles to each other.
        auto& toggle = Box("Toggle" + std::to_string(i), {-1.5f + 1.5f * static_cast<float>(i), 0, 5}, &group.transform());
        toggles.push_back(toggle.AddComponent<GameObjectVisibilityToggleScript>());
        toggles.back()->gameObjOfInterest = shown.back();
    }
    auto screenOf = [&](int i) { return Vector2(camera->WorldToScreenPoint(toggles[i]->transform().position())); };
    test.Tap(screenOf(1));
    EXPECT_FALSE(shown[0]->activeSelf());
    EXPECT_TRUE(shown[1]->activeSelf());
    EXPECT_FALSE(shown[2]->activeSelf());
    test.Tap(screenOf(2));
    EXPECT_FALSE(shown[1]->activeSelf());
    EXPECT_TRUE(shown[2]->activeSelf());
    // Tapping the toggle whose object is already visible tells a cleared flag from a kept one:
    // with the flag still set, this tap would hide the object.
    test.Tap(screenOf(2));
    EXPECT_TRUE(shown[2]->activeSelf()) << "the broadcast cleared its flag too; a second tap shows it again";
}

TEST_F(ModelHelpers, TapEventsFireInTheirModes) {
    struct Case {
        EventInvokeState mode;
        std::vector<std::string> afterFourTaps;
    };
    // Four taps meet three events. Sequential runs out after "2", SequentialLoop wraps round to
    // "0", and Simultaneous fires all three on each tap, giving 4 * 3 = 12 entries.
    const Case cases[] = {
        {EventInvokeState::Sequential, {"0", "1", "2"}},
        {EventInvokeState::SequentialLoop, {"0", "1", "2", "0"}},
        {EventInvokeState::Simultaneous, {"0", "1", "2", "0", "1", "2", "0", "1", "2", "0", "1", "2"}},
    };
    for (const Case& c : cases) {
        auto& box = Box("Box");
        std::vector<std::string> fired;
        auto& handler = *box.AddComponent<OnMouseDownColliderEventHandler>();
        handler.eventInvokeState = c.mode;
        handler.events.resize(3);
        // The index is captured by value and the list by reference, so the box has to be gone
        // before fired leaves scope at the end of the loop body.
        for (int i = 0; i < 3; ++i) handler.events[i].AddListener([&fired, i] { fired.push_back(std::to_string(i)); });
        for (int tap = 0; tap < 4; ++tap) test.Tap(kCentre);
        EXPECT_EQ(fired, c.afterFourTaps) << "mode " << static_cast<int>(c.mode);
        // The next case puts its own box in the same place. The extra frame lets the destruction
        // take effect, so that a tap cannot reach the old handler.
        Destroy(&box);
        test.RunFrames(1);
    }
}

TEST_F(ModelHelpers, AOneShotSequenceIgnoresTapsAfterItsLastStepAndRepeatsItsEndEvent) {
    auto& box = Box("Box");
    auto& sequence = *box.AddComponent<AnimationEventSequenceScript>();
    std::vector<std::string> fired;
    sequence.animationEventSequences.resize(2);
    sequence.onAnimationEnd.resize(2);
    for (int i = 0; i < 2; ++i) {
        sequence.animationEventSequences[i].AddListener([&fired, i] { fired.push_back("step" + std::to_string(i)); });
        sequence.onAnimationEnd[i].AddListener([&fired, i] { fired.push_back("end" + std::to_string(i)); });
    }
    test.RunFrames(1);
    for (int tap = 0; tap < 3; ++tap) {
        test.Tap(kCentre);
        // End events repeat on each frame at rest, so their number depends on how many frames a
        // tap takes. Dropping them leaves the steps alone to compare.
        std::erase_if(fired, [](const std::string& s) { return s.starts_with("end"); });
    }
    EXPECT_EQ(fired, (std::vector<std::string>{"step0", "step1"})) << "the third tap is ignored";
    fired.clear();
    // No tap happens here: the sequence rests after its second step, and three frames give three
    // calls of the second end event.
    test.RunFrames(3);
    EXPECT_EQ(fired, (std::vector<std::string>{"end1", "end1", "end1"})) << "at rest, every frame";
}

TEST_F(ModelHelpers, ToggleFadeFadesOnATouchAndIgnoresTouchesWhileFading) {
    auto& picture = CreateObject("Picture");
    auto* sprite = picture.AddComponent<SpriteRenderer>();
    auto& captionObject = CreateObject("Caption");
    auto* caption = captionObject.AddComponent<text::RichTextLabel3D>();
    auto& fade = Add<ToggleFade>(picture, [&](ToggleFade& f) {
        f.caption = caption;
        f.firstText = "shown";
        f.secondText = "hidden";
    });
    // The point is near a corner of the screen and the picture is given no collider, so the touch
    // need not hit the picture to start the fade.
    test.Tap({10, 10});
    EXPECT_TRUE(fade.isFading);
    EXPECT_FALSE(captionObject.activeSelf());
    test.RunFrames(20);
    const float midway = sprite->color.a;
    // Had this touch reversed the fade, alpha would climb back above the midway value instead of
    // going on towards 0.
    test.Tap({10, 10});
    EXPECT_LT(sprite->color.a, midway) << "a touch while fading does not turn the fade round";
    EXPECT_TRUE(test.RunUntil([&] { return !fade.isFading; }, 30));
    EXPECT_NEAR(sprite->color.a, 0, 0.011f);
    EXPECT_TRUE(captionObject.activeSelf());
    EXPECT_EQ(caption->text, "hidden");
}

TEST_F(ModelHelpers, OnlyWebAddressesAreOpened) {
    auto& link = *CreateObject("Link").AddComponent<URLLink>();
    const std::size_t before = Application::openedUrls().size();
    // These cover a local file, a script, text shaped like a command-line option, a web scheme
    // with no host, and a scheme that is neither http nor https.
    for (const char* refused : {"file:///etc/passwd", "javascript:alert(1)", "--help", "http://", "ftp://example.org"}) {
        link.linkURL = refused;
        link.OpenLink();
        EXPECT_TRUE(test.log().Contains(LogLevel::Warning, "refused to open")) << refused;
    }
    EXPECT_EQ(Application::openedUrls().size(), before);
    // The scheme is matched without regard to case, and the address is passed on exactly as
    // written, upper case and query included.
    link.linkURL = "HTTPS://example.org/book?page=1";
    link.OpenLink();
    ASSERT_EQ(Application::openedUrls().size(), before + 1);
    EXPECT_EQ(Application::openedUrls().back(), "HTTPS://example.org/book?page=1");
    EXPECT_TRUE(test.log().Contains(LogLevel::Info, "HTTPS://example.org/book?page=1")) << "logged, not opened, here";
}

using LinkLabels = RenderWorldFixture;

TEST_F(LinkLabels, AClickedLinkOfALabelOpensOnlyWhenItIsAWebAddress) {
    if (!Font::Default()) GTEST_SKIP() << "no system font (install fonts-dejavu-core)";
    // Load creates components from their type names, so both sets have to be registered before the
    // document is read.
    text::RegisterTextComponents(TypeRegistry::Global());
    RegisterToolkitComponents(TypeRegistry::Global());
    AddCamera(Color::Black());
    using namespace uitest;
    Load({CanvasObject("Screen", 0,
                       {Node("Label", {Centred({190, 80}),
                                       Part("RichTextLabel", {{"text", "Read <link=\"https://example.org/guide\">guide</link> "
                                                                       "or <link=\"file:///etc/passwd\">this</link>"},
                                                              {"fontSize", 20},
                                                              {"alignment", 4}}),
                                       Part("TMProLinkOpener")})})});
    auto& label = Get<text::RichTextLabel>("Label");
    // Finds the screen point at the middle of a glyph's cell. Cells are measured from the label's
    // top left corner, hence r.y + r.height, and the mean of cellMin and cellMax is the cell's
    // centre.
    auto screenOf = [&](size_t glyph) {
        const auto& g = label.Layout().glyphs.at(glyph);
        const Rect r = label.rectTransform()->rect();
        const Vector2 local = Vector2(r.x, r.y + r.height) + (g.cellMin + g.cellMax) * 0.5f;
        return Vector2(label.transform().TransformPoint(Vector3(local, 0)));
    };
    Frame();
    const std::size_t before = Application::openedUrls().size();
    // Tags produce no glyphs but spaces do, so the visible text is "Read guide or this". Counting
    // from 0, glyph 6 is the "u" of "guide", 15 the "h" of "this" and 1 the "e" of "Read".
    test.Click(screenOf(6));  // in "guide"
    ASSERT_EQ(Application::openedUrls().size(), before + 1);
    EXPECT_EQ(Application::openedUrls().back(), "https://example.org/guide");
    test.Click(screenOf(15));  // in "this"
    EXPECT_EQ(Application::openedUrls().size(), before + 1);
    EXPECT_TRUE(test.log().Contains(LogLevel::Warning, "refused to open \"file:///etc/passwd\""));
    test.Click(screenOf(1));  // "Read" is no link
    EXPECT_EQ(Application::openedUrls().size(), before + 1);
}

TEST_F(ModelHelpers, TimeScalePauseFreezesGameTimeAndRestoresItEvenWhenDestroyedEarly) {
    for (const bool destroyEarly : {false, true}) {
        // Starting from 0.5 rather than 1 tells a restored scale from one that is merely reset to
        // normal.
        Time::SetTimeScale(0.5f);
        auto& pauser = Add<TimeScalePause>(CreateObject("Pause"), [](TimeScalePause& p) { p.waitTime = 1; });
        EXPECT_EQ(Time::timeScale(), 0);
        if (destroyEarly) {
            test.RunFor(0.3);
            Destroy(&pauser.sceneObject());
            test.RunFrames(1);
        } else {
            // Game time stands still during the pause, so the wait of 1 second can end only if it
            // is counted on a clock that ignores the time scale.
            test.RunFor(1.2);
        }
        EXPECT_EQ(Time::timeScale(), 0.5f) << (destroyEarly ? "destroyed while waiting" : "after the wait");
    }
    Time::SetTimeScale(1);
}

TEST_F(ModelHelpers, TheRenderingPathSwitchRestoresThePathAndTurnsMultisamplingOn) {
    camera->renderingPath = 1;
    camera->allowMSAA = false;
    // The switch happens while the component is being added. Destroying it brings back path 1, but
    // allowMSAA is set to true instead of being restored.
    auto& change = Add<ChangeMainCameraRenderingPath>(CreateObject("Path"),
                                                      [](ChangeMainCameraRenderingPath& c) { c.renderingPath = 3; });
    EXPECT_EQ(camera->renderingPath, 3);
    EXPECT_FALSE(camera->allowMSAA);
    Destroy(&change.sceneObject());
    test.RunFrames(1);
    EXPECT_EQ(camera->renderingPath, 1);
    EXPECT_TRUE(camera->allowMSAA) << "on, even though it was off before";
}

TEST_F(ModelHelpers, PhysicsStaysAsleepUntilTheExperienceHasGrownIn) {
    // An experience root placed by the app (a game manager lives): it grows in over 30 frames.
    CreateObject("App").AddComponent<GameManager>();
    auto& root = CreateObject("Experience");
    // Kept inactive while it is assembled, so that the children, their bodies and the delay
    // settings are in place when the experience comes alive.
    root.SetActive(false);
    root.AddComponent<PrefabUnloader>();
    auto& ball = Box("Ball", {0, 0, 5}, &root.transform());
    auto* body = ball.AddComponent<Rigidbody>();
    // A constraint other than the default lets the last checks tell a restored value from a
    // cleared one.
    body->constraints = RigidbodyConstraints::FreezeRotationY;
    auto& copy = Box("Copy", {3, 0, 5});  // placed without a root: nothing grows in
    copy.AddComponent<Rigidbody>();
    Add<DelayRigidsAndColliders>(copy, [](DelayRigidsAndColliders&) {});
    Add<DelayRigidsAndColliders>(root, [](DelayRigidsAndColliders& d) { d.baseDelayTime = 0.1f; });
    root.SetActive(true);
    test.RunFrames(1);
    EXPECT_EQ(body->constraints, RigidbodyConstraints::FreezeAll);
    EXPECT_FALSE(body->detectCollisions);
    EXPECT_FALSE(ball.GetComponent<Collider>()->enabled);

    // This passes the delay of 0.1 seconds but not the 30 frames of growing, which shows that both
    // conditions must be met before physics wakes.
    test.RunFor(0.2);
    EXPECT_FALSE(PrefabUnloader::animationDone);
    EXPECT_FALSE(ball.GetComponent<Collider>()->enabled) << "past baseDelayTime, but still growing in";
    test.RunFor(1.3);
    EXPECT_TRUE(copy.GetComponent<Collider>()->enabled) << "the copy does not wait for a grow-in that never runs";
    ASSERT_TRUE(PrefabUnloader::animationDone);
    EXPECT_EQ(body->constraints, RigidbodyConstraints::FreezeRotationY) << "the authored constraints are back";
    EXPECT_TRUE(body->detectCollisions);
    EXPECT_TRUE(ball.GetComponent<Collider>()->enabled);
}

}  // namespace
