/*
 * Drives the UI with simulated pointer, key and text input and checks which control reacts and
 * what it reports. A test builds a scene from the JSON helpers, finds its controls by name, adds
 * listeners that record into local lists or the fixture's counter, then gives input through the
 * test world and compares the record. What lies on top at a point decides who gets a pointer
 * event, so canvas order, groups, masks and cameras are tested along with clicks, focus, dragging
 * and scrolling. Input set directly on the input object needs a frame to run before its effect is
 * checked. Screen y grows upwards.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/render/Camera.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/CanvasGroup.h"
#include "platform/engine/ui/EventSystem.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/InputField.h"
#include "platform/engine/ui/ScrollRect.h"
#include "platform/engine/ui/Slider.h"
#include "platform/engine/ui/Toggle.h"
#include "support/TestWorld.h"
#include "UiDocument.h"

using namespace engine;
using namespace uitest;

namespace {

class EventSystemTest : public ::testing::Test {
protected:
    // Runs once the members exist and before a test loads its scene. The expected points are
    // worked out from this size: a 200 x 100 control in the middle of the screen spans (400, 450)
    // to (600, 550).
    void SetUp() override { Screen::SetSize({1000, 1000}); }
    /// Counts the clicks of the named button.
    int& CountClicks(std::string_view button) {
        // The listener adds to the fixture's single counter and the caller gets a reference to it,
        // so later clicks show without another call. Counting a second button in the same test
        // would mix both in one number.
        Get<Button>(button).onClick.AddListener([this] { ++clicks; });
        return clicks;
    }
    TestWorld test;
    int clicks = 0;
};

// A button in the middle of a lower canvas and, over the whole screen, a cover on another canvas.
struct Layering {
    const char* what;
    int coverOrder;  // the cover's canvas sorting order (the button's is 0)
    // Goes to the group on the cover's own canvas; when false the pointer reaches what lies below
    // the cover.
    bool coverBlocks;
    // Goes to the group on the root of the lower canvas, two levels above the button.
    bool buttonGroupInteractable;
    // Goes to the group between that root and the button; when true, the root's setting no longer
    // holds for the button.
    bool innerGroupIgnoresParents;
    // Clicks expected from one gesture. The test makes two gestures, so it compares with twice
    // this number.
    int clicks;
};

TEST_F(EventSystemTest, AClickReachesTheTopMostControlThroughCanvasGroups) {
    const std::vector<Layering> cases{
        {"cover above, blocking", 1, true, true, false, 0},
        {"cover above, letting pointers through", 1, false, true, false, 1},
        {"cover below", -1, true, true, false, 1},
        {"button's group not interactable", -1, true, false, false, 0},
        {"an inner group ignoring its parent", -1, true, false, true, 1},
    };
    for (const Layering& c : cases) {
        Load({CanvasObject("Lower", 0,
                           {Node("Group", {Stretched(), Part("CanvasGroup", {{"ignoreParentGroups", c.innerGroupIgnoresParents}})},
                                 {Node("Target", {Centred({200, 100}), Part("Image"), Part("Button")})})},
                           {Part("CanvasGroup", {{"interactable", c.buttonGroupInteractable}})}),
              CanvasObject("Upper", c.coverOrder, {Node("Cover", {Stretched(), Part("Image")})},
                           {Part("CanvasGroup", {{"blocksRaycasts", c.coverBlocks}})})});
        int count = 0;
        Get<Button>("Target").onClick.AddListener([&] { ++count; });
        // The result does not say that the button got the click: it must be true even in the cases
        // that expect none.
        ASSERT_TRUE(test.ClickObject("Target"));
        test.Tap({500, 500});
        EXPECT_EQ(count, 2 * c.clicks) << c.what << " (a click and a tap)";
        // Names repeat from case to case, so an old Target could be found, or an old Cover hit, in
        // place of the new one. The listener also refers to this round's count, which ends with
        // the loop body.
        for (SceneObject* root : test.world().activeScene().GetRootObjects()) Destroy(root);
        test.RunFrames(1);  // the next case starts from an empty scene
    }
}

TEST_F(EventSystemTest, AWorldSpaceCanvasIsHitThroughItsCamera) {
    Json sign = CanvasObject("Sign", 0, {Node("Plate", {Centred({2, 1}), Part("Image"), Part("Button")})});
    // The indices follow the order in which CanvasObject adds components: 0 is the RectTransform,
    // 1 the Canvas. That RectTransform is made without fields; operator[] creates them when
    // sizeDelta is assigned.
    sign["components"][1]["fields"]["renderMode"] = static_cast<int>(RenderMode::WorldSpace);
    sign["components"][0]["fields"]["sizeDelta"] = {4, 2};
    Load({sign});
    SceneObject& eye = CreateObject("Eye");
    eye.transform().SetPosition({0, 0, -10});  // looking along +z at the sign
    Get<Canvas>("Sign").worldCamera = eye.AddComponent<Camera>();
    int& count = CountClicks("Plate");
    // The plate is centred on the camera's line of sight, so it appears in the middle of the
    // screen. Of the two clicks below, the one 400 pixels to the left must miss, hence a count of
    // 1.
    ASSERT_EQ(test.ScreenPointOf("Plate"), Vector2(500, 500));
    test.Click({500, 500});
    test.Click({100, 500});
    EXPECT_EQ(count, 1);
    test.world().Destroy(eye);
    test.RunFrames(1);
    // The plate is 2 x 1 around the origin, so it spans (-1, -0.5) to (1, 0.5) and holds this
    // point.
    EXPECT_EQ(EventSystem::current().RaycastTop({0.5f, 0.2f}), FindObject("Plate"))
        << "without a camera a world unit is a pixel";
}

TEST_F(EventSystemTest, AReleaseOffTheButtonOrADragOfItsScrollViewIsNoClick) {
    Load({CanvasObject("Canvas", 0,
                       {Node("View", {Centred({400, 400}), Part("Image"), Part("ScrollRect", {{"content", {{"ref", "Content"}}}})},
                             {Node("Content", {Stretched()}, {Node("Target", {Centred({200, 100}), Part("Image"), Part("Button")})})})})});
    int& count = CountClicks("Target");
    test.Drag({500, 500}, {500, 300}, 1);  // off the button, but still over the view: a drag of the view
    EXPECT_EQ(count, 0);
    EXPECT_NE(Get<RectTransform>("Content").anchoredPosition().y, 0) << "the view took the drag";
    // The content is as large as the view, so it can only rest at 0. The button has to be back at
    // (500, 500) before the next press.
    test.RunFor(1);  // the spring takes it back
    test.input().MovePointer({500, 500});
    test.input().PressPointer();
    test.RunFrames(1);
    EXPECT_TRUE(Get<Button>("Target").IsPressed());
    // The press already had its own frame; this move and the release share the next one. The
    // pointer is still on the button and no drag of the view has begun, so the click is due.
    test.input().MovePointer({505, 500});  // less than the drag threshold
    test.input().ReleasePointer();
    test.RunFrames(2);
    EXPECT_EQ(count, 1) << "a small wobble still clicks";
    EXPECT_FALSE(Get<Button>("Target").IsPressed());
}

// Unlike a click, a release is told wherever the pointer is let go. The second press ends when the
// button is disabled, and the pointer's own release after that must not add another entry. The
// last click misses the button, so exactly two pairs remain.
TEST_F(EventSystemTest, AHeldButtonTellsItsPressAndItsReleaseAnywhereOrWhenDisabled) {
    Load({CanvasObject("Canvas", 0, {Node("Push", {Centred({200, 100}), Part("Image"), Part("Button")})})});
    auto& button = Get<Button>("Push");
    std::vector<std::string> events;
    button.onPress.AddListener([&] { events.push_back("press"); });
    button.onRelease.AddListener([&] { events.push_back("release"); });
    test.input().MovePointer({500, 500});
    test.input().PressPointer();
    test.RunFrames(1);
    test.input().MovePointer({100, 100});  // off the button
    test.input().ReleasePointer();
    test.RunFrames(1);
    test.input().MovePointer({500, 500});
    test.input().PressPointer();
    test.RunFrames(1);
    button.SetEnabled(false);
    test.input().ReleasePointer();
    test.RunFrames(1);
    test.Click({100, 100});
    EXPECT_EQ(events, (std::vector<std::string>{"press", "release", "press", "release"}));
}

TEST_F(EventSystemTest, AToggleSwitchesOnEveryClick) {
    Load({CanvasObject("Canvas", 0, {Node("Switch", {Centred({80, 80}), Part("Image"), Part("Toggle", {{"graphic", {{"ref", "Check"}}}})},
                                          {Node("Check", {Stretched(), Part("Image", {{"raycastTarget", false}})})})})});
    auto& toggle = Get<Toggle>("Switch");
    std::vector<bool> changes;
    toggle.onValueChanged.AddListener([&](bool on) { changes.push_back(on); });
    ASSERT_TRUE(test.ClickObject("Switch"));
    // The check mark is no raycast target, so a tap on it falls through to the switch beneath.
    ASSERT_TRUE(test.TapObject("Check"));
    // The scene sets no initial value and the toggle starts on: the click turns it off, the tap
    // turns it on again.
    EXPECT_EQ(changes, (std::vector<bool>{false, true}));
    EXPECT_TRUE(Get<Image>("Check").enabled);
    toggle.SetIsOn(true);
    EXPECT_EQ(changes.size(), 2u) << "no change, no callback";
}

TEST_F(EventSystemTest, AnInputFieldTakesTypedTextWhileFocused) {
    Load({CanvasObject("Canvas", 0,
                       {Node("Search", {Centred({400, 80}), Part("Image"),
                                        Part("InputField", {{"textComponent", {{"ref", "Typed"}}}, {"placeholder", {{"ref", "Hint"}}},
                                                            {"characterLimit", 4}})},
                             {Node("Typed", {Stretched(), Part("Text")}), Node("Hint", {Stretched(), Part("Text", {{"text", "Search"}})})})})});
    auto& field = Get<InputField>("Search");
    std::vector<std::string> changes, ends;
    field.onValueChanged.AddListener([&](std::string v) { changes.push_back(v); });
    field.onEndEdit.AddListener([&](std::string v) { ends.push_back(v); });
    // Nothing has the focus yet. The text must not turn up later either: the first change recorded
    // below is "b1".
    test.input().TypeText("ignored");
    test.RunFrames(1);
    ASSERT_TRUE(test.ClickObject("Search"));
    EXPECT_TRUE(field.isFocused());
    EXPECT_EQ(EventSystem::current().currentSelectedGameObject(), FindObject("Search"));
    test.input().TypeText("b1");
    test.RunFrames(1);
    // Two bytes in UTF-8, so a Backspace that removed a single byte would leave a broken string
    // instead of "b1".
    test.input().TypeText("é");
    test.RunFrames(1);
    // Press and release fall within one frame, and the key must count all the same.
    test.input().PressKey(KeyCode::Backspace);
    test.input().ReleaseKey(KeyCode::Backspace);
    test.RunFrames(2);
    // The field holds 2 of its 4 characters, so x and y fit and z is dropped.
    test.input().TypeText("xyz");
    test.RunFrames(1);
    EXPECT_EQ(changes, (std::vector<std::string>{"b1", "b1é", "b1", "b1xy"}))
        << "Backspace takes the whole character; the limit cuts what is typed";
    EXPECT_EQ(Get<Text>("Typed").text, "b1xy");
    EXPECT_FALSE(Get<Text>("Hint").enabled);
    test.Click({10, 10});  // nothing there: the focus goes
    EXPECT_FALSE(field.isFocused());
    EXPECT_EQ(ends, (std::vector<std::string>{"b1xy"}));
    // Gives the focus without a click, so that Return has an edit to end.
    field.ActivateInputField();
    test.input().PressKey(KeyCode::Return);
    test.RunFrames(1);
    EXPECT_FALSE(field.isFocused()) << "Return ends the editing";
    // Emptying the field from code, while it is not focused, brings the hint back and reports a
    // change just as typing does.
    field.SetText("");
    EXPECT_TRUE(Get<Text>("Hint").enabled);
    EXPECT_EQ(changes.back(), "");
}

// Twenty rows of 100 in a view 400 high: rows 0-3 show at first.
Json ListOfRows() {
    Json rows = Json::array();
    for (int i = 0; i < 20; ++i) rows.push_back(Node("Row" + std::to_string(i), {Centred({400, 100}), Part("Image"), Part("Button")}));
    // The content hangs from the view's top edge by its pivot, so it grows downwards and a
    // positive y scrolls the list up. The fitter makes it 20 x 100 = 2000 high, which leaves 2000
    // - 400 = 1600 to scroll.
    return CanvasObject("Canvas", 0,
                        {Node("View", {Centred({400, 400}), Part("Image"), Part("RectMask2D"),
                                       Part("ScrollRect", {{"content", {{"ref", "Content"}}}, {"horizontal", false}})},
                              {Node("Content", {Placed({0, 1}, {1, 1}, {0, 0}, {0, 0}, {0.5, 1}),
                                                Part("GridLayoutGroup", {{"cellSize", {400, 100}}, {"constraint", 1}, {"constraintCount", 1}}),
                                                Part("ContentSizeFitter", {{"verticalFit", 1}})},
                                    rows)})});
}

TEST_F(EventSystemTest, ARowScrolledIntoViewShowsWithinTheViewAndTheContentStaysInside) {
    Load({ListOfRows()});
    auto& view = Get<ScrollRect>("View");
    auto& content = Get<RectTransform>("Content");
    test.RunFrames(1);
    // Row 9 spans 900 to 1000 from the content's top and the view shows 400, so the least
    // scrolling that shows it whole is 1000 - 400 = 600. On the screen it then covers y 300 to
    // 400, where the raycast at 350 looks.
    view.ScrollIntoView(Get<RectTransform>("Row9"));
    EXPECT_NEAR(content.anchoredPosition().y, 600, 1e-3) << "row 9 just inside the view's bottom edge";
    EXPECT_EQ(EventSystem::current().RaycastTop({500, 350}), FindObject("Row9"));
    view.ScrollIntoView(Get<RectTransform>("Row19"));
    EXPECT_NEAR(content.anchoredPosition().y, 1600, 1e-3) << "the last row at the bottom, the content's end at the view's";
    view.ScrollIntoView(Get<RectTransform>("Row0"));
    EXPECT_NEAR(content.anchoredPosition().y, 0, 1e-3);
    test.RunFrames(10);
    EXPECT_NEAR(content.anchoredPosition().y, 0, 1e-3) << "no spring moves it afterwards";
}

TEST_F(EventSystemTest, AScrollViewFlungKeepsMovingUntilStopped) {
    Load({ListOfRows()});
    auto& view = Get<ScrollRect>("View");
    auto& content = Get<RectTransform>("Content");
    std::vector<float> positions;
    view.onValueChanged.AddListener([&](Vector2 p) { positions.push_back(p.y); });
    // The view covers y 300 to 700. Row 4 lies at 200 to 300 before any scrolling, so without the
    // mask this point would hit it.
    EXPECT_EQ(EventSystem::current().RaycastTop({500, 250}), nullptr) << "rows below the view are masked";

    test.input().MovePointer({500, 400});
    test.input().PressPointer();
    // The pointer moves after each frame, so the last step, to 700, is only seen in the frame
    // after the loop. From 400 to 700 makes 300, with nothing lost to the drag threshold.
    for (int y = 500; y <= 700; y += 100) {  // 100 units a frame upwards
        test.RunFrames(1);
        test.input().MovePointer({500, static_cast<float>(y)});
    }
    test.RunFrames(1);
    EXPECT_NEAR(content.anchoredPosition().y, 300, 1e-3) << "the content follows the pointer from the press";
    test.input().ReleasePointer();
    test.RunFrames(1);
    // Read after the frame of the release, so the comparison below measures the coasting and not
    // the drag.
    const float released = content.anchoredPosition().y;
    const float speed = view.velocity().y;
    EXPECT_GT(speed, 1000);
    test.RunFrames(10);
    const float coasting = content.anchoredPosition().y;
    EXPECT_GT(coasting, released) << "inertia carries it on";
    EXPECT_LT(view.velocity().y, speed * 0.75f) << "slowing down";
    ASSERT_FALSE(positions.empty());
    EXPECT_LT(positions.back(), 1) << "normalised: 1 at the top, falling while it moves down the list";

    // Compared exactly afterwards: ten more frames must not move the content at all.
    view.StopMovement();
    test.RunFrames(10);
    EXPECT_EQ(content.anchoredPosition().y, coasting);
    // The view's top is at y = 700 and row i's top at 700 - 100 i + the scrolled distance.
    const int row = static_cast<int>((250 + coasting) / 100);
    // The point is 700 - 450 = 250 below the view's top. With 430 scrolled, for example, (250 +
    // 430) / 100 gives row 6, which covers y 430 to 530.
    EXPECT_EQ(EventSystem::current().RaycastTop({500, 450}), FindObject("Row" + std::to_string(row)))
        << "the rows moved with the content";

    // Normalised 0 is the end of the list, at 1600, so dragging 300 further up goes beyond it.
    view.SetVerticalNormalizedPosition(0);
    test.Drag({500, 300}, {500, 600}, 2);  // past the end: the spring pulls it back inside
    EXPECT_GT(content.anchoredPosition().y, 1600);
    test.RunFor(2);
    EXPECT_NEAR(content.anchoredPosition().y, 2000 - 400, 0.01);
    EXPECT_EQ(view.velocity(), Vector2(0, 0));
    EXPECT_NEAR(view.verticalNormalizedPosition(), 0, 1e-4);
}

TEST_F(EventSystemTest, ASliderFollowsThePressAndTheDrag) {
    Load({CanvasObject("Canvas", 0,
                       {Node("Seek", {Centred({400, 40}), Part("Image"),
                                      Part("Slider", {{"maxValue", 10}, {"wholeNumbers", true}, {"handleRect", {{"ref", "Knob"}}}})},
                             {Node("Area", {Stretched()}, {Node("Knob", {Centred({20, 20})})})})})});
    auto& slider = Get<Slider>("Seek");
    std::vector<std::string> events;
    slider.onBeginDrag.AddListener([&] { events.push_back("begin"); });
    slider.onEndDrag.AddListener([&] { events.push_back("end"); });
    slider.onValueChanged.AddListener([&](float v) { events.push_back(std::to_string(static_cast<int>(v))); });
    // The slider covers x 300 to 700, so the press is 0.74 along it: 7.4 of 10, which wholeNumbers
    // turns into 7. The knob's anchor takes the rounded share, 0.7.
    test.Click({300 + 400 * 0.74f, 500});
    EXPECT_EQ(events, (std::vector<std::string>{"begin", "7", "end"})) << "a tap is a short drag";
    EXPECT_EQ(Get<RectTransform>("Knob").anchorMin().x, 0.7f);
    events.clear();
    // The press half-way gives 5. The drag ends at x 100, left of the slider's start at 300, so
    // the value stops at 0 and is reported once.
    test.Drag({500, 500}, {100, 500}, 2);
    EXPECT_EQ(events, (std::vector<std::string>{"begin", "5", "0", "end"}));
}

}  // namespace
