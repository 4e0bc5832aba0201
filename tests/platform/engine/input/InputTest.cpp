/*
 * Feeds raw key, pointer, touch and window events to the input system and checks what game code
 * reads through the static Input calls. Fed events wait until RunFrames() starts a frame, which
 * then takes as many as fit: a press and its release are spread over two frames so that neither is
 * lost. Down, up, movement and typed text last one frame, while held state and pointer position
 * persist.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "platform/engine/input/Input.h"
#include "platform/engine/input/InputSystem.h"
#include "platform/engine/render/WindowEvent.h"
#include "support/TestWorld.h"

using namespace engine;

namespace {

class InputTest : public ::testing::Test {
protected:
    InputSystem& input() { return test.input(); }
    TestWorld test;
};

TEST_F(InputTest, KeyNamesOfTheWindowBecomeKeys) {
    // Letters match in either case, and the back key shares a key code with Escape. Names without
    // a key, the empty one included, give nullopt rather than some default key.
    const std::vector<std::pair<const char*, std::optional<KeyCode>>> cases{
        {"Escape", KeyCode::Escape}, {"AC Back", KeyCode::Escape}, {"Return", KeyCode::Return},
        {"Backspace", KeyCode::Backspace}, {"a", KeyCode::A}, {"Z", KeyCode::Z}, {"7", KeyCode::Alpha7},
        {"Left Shift", KeyCode::LeftShift}, {"F12", KeyCode::F12}, {"F13", std::nullopt},
        {"Up", KeyCode::UpArrow}, {"Hyper", std::nullopt}, {"", std::nullopt}};
    for (const auto& [name, key] : cases) EXPECT_EQ(KeyCodeFromName(name), key) << name;
}

TEST_F(InputTest, APressAndReleaseFedTogetherTakeOneFrameEach) {
    input().PressKey(KeyCode::Escape);
    input().ReleaseKey(KeyCode::Escape);
    input().MovePointer({10, 20});
    input().PressPointer(0);
    input().MovePointer({30, 20});  // after the press: belongs to the next frame
    input().ReleasePointer(0);
    struct Frame {
        bool keyDown, keyHeld, keyUp, buttonDown, buttonHeld, buttonUp;
        Vector2 pointer;
    };
    // The press frame reads as both down and held, the release frame as up and no longer held. The
    // pointer is still at {10, 20} when the button goes down, so a click is seen where it
    // happened. The third frame shows that down and up do not repeat.
    const std::vector<Frame> expected{{true, true, false, true, true, false, {10, 20}},
                                      {false, false, true, false, false, true, {30, 20}},
                                      {false, false, false, false, false, false, {30, 20}}};
    for (size_t frame = 0; frame < expected.size(); ++frame) {
        test.RunFrames(1);
        const Frame& e = expected[frame];
        EXPECT_EQ(Input::GetKeyDown(KeyCode::Escape), e.keyDown) << frame;
        EXPECT_EQ(Input::GetKey(KeyCode::Escape), e.keyHeld) << frame;
        EXPECT_EQ(Input::GetKeyUp(KeyCode::Escape), e.keyUp) << frame;
        EXPECT_EQ(Input::GetMouseButtonDown(0), e.buttonDown) << frame;
        EXPECT_EQ(Input::GetMouseButton(0), e.buttonHeld) << frame;
        EXPECT_EQ(Input::GetMouseButtonUp(0), e.buttonUp) << frame;
        EXPECT_EQ(Input::mousePosition(), e.pointer) << frame;
    }
    EXPECT_FALSE(Input::anyKeyDown());
}

TEST_F(InputTest, TouchesGoThroughTheirPhases) {
    input().BeginTouch(3, {100, 100});
    input().BeginTouch(5, {400, 400});
    test.RunFrames(1);
    ASSERT_EQ(Input::touchCount(), 2);
    EXPECT_TRUE(Input::touchSupported());
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    // Both moves fall in one frame: from {100, 100} to {120, 95} the delta is {20, -5}, not just
    // the last step of {10, -5}.
    input().MoveTouch(3, {110, 100});
    input().MoveTouch(3, {120, 95});
    // A cancelled touch stays listed for one frame so that code can see its Canceled phase, and is
    // gone in the next.
    input().CancelTouch(5);
    test.RunFrames(1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vector2(20, -5)) << "moves of one frame add up";
    EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Canceled);
    test.RunFrames(1);
    ASSERT_EQ(Input::touchCount(), 1) << "an ended touch is gone the frame after";
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vector2(0, 0));
    input().EndTouch(3, {120, 95});
    input().BeginTouch(3, {200, 200});  // the same finger again: on the frame after its end
    test.RunFrames(1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    test.RunFrames(1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    EXPECT_EQ(Input::GetTouch(0).position, Vector2(200, 200));
    // Index 7 is past the end of the list. The call must not fail, and the default touch has
    // finger 0, so a caller cannot tell it from a real first finger by the id.
    EXPECT_EQ(Input::GetTouch(7).fingerId, 0) << "out of range reads as a default touch";
}

TEST_F(InputTest, WithoutATouchScreenThePrimaryButtonMakesTheFirstTouch) {
    // Each entry is fed and then given one frame. The empty one shows that a held button without
    // movement yields a Stationary touch instead of none.
    const std::vector<std::pair<std::function<void()>, TouchPhase>> frames{
        {[&] {
             input().MovePointer({50, 60});
             input().PressPointer(0);
         },
         TouchPhase::Began},
        {[&] { input().MovePointer({55, 60}); }, TouchPhase::Moved},
        {[] {}, TouchPhase::Stationary},
        {[&] { input().ReleasePointer(0); }, TouchPhase::Ended}};
    for (const auto& [feed, phase] : frames) {
        feed();
        test.RunFrames(1);
        ASSERT_EQ(Input::touchCount(), 1);
        EXPECT_EQ(Input::GetTouch(0).phase, phase);
        EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
    }
    // The touch ends at the last pointer position. Its delta is zero because the move to {55, 60}
    // was already reported two frames before.
    EXPECT_EQ(Input::GetTouch(0).position, Vector2(55, 60));
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vector2(0, 0));
    test.RunFrames(1);
    EXPECT_EQ(Input::touchCount(), 0);
    // From here on the button press must not make a touch as well, or one finger could be counted
    // twice on a device that reports both.
    input().SetTouchScreenPresent(true);
    input().PressPointer(0);
    test.RunFrames(1);
    EXPECT_EQ(Input::touchCount(), 0) << "a touch screen reports its own touches only";
}

TEST_F(InputTest, WindowEventsBecomeInput) {
    using Type = WindowEvent::Type;
    // Builds an event of the given type, lets the caller fill in the fields that matter and hands
    // it over as the window would.
    auto feed = [&](Type type, auto&& set) {
        WindowEvent e;
        e.type = type;
        set(e);
        input().HandleWindowEvent(e);
    };
    feed(Type::KeyDown, [](WindowEvent& e) { e.key = "AC Back"; });
    feed(Type::PointerDown, [](WindowEvent& e) { e.button = 1; });
    feed(Type::TouchDown, [](WindowEvent& e) { e.fingerId = 987654321; });
    feed(Type::TouchDown, [](WindowEvent& e) { e.fingerId = 42; });
    test.RunFrames(1);
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape)) << "the back key is Escape";
    EXPECT_TRUE(Input::GetMouseButtonDown(1));
    ASSERT_EQ(Input::touchCount(), 2);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 0) << "fingers are numbered from 0";
    EXPECT_EQ(Input::GetTouch(1).fingerId, 1);
    feed(Type::TouchUp, [](WindowEvent& e) { e.fingerId = 987654321; });
    // The key and button were never released by an event of their own, so without this they would
    // stay held. Finger 42 is not ended by it: it still makes up one of the two touches counted
    // below.
    feed(Type::FocusLost, [](WindowEvent&) {});
    test.RunFrames(1);
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::Escape)) << "losing the focus releases what is held";
    EXPECT_TRUE(Input::GetMouseButtonUp(1));
    feed(Type::TouchDown, [](WindowEvent& e) { e.fingerId = 555; });
    test.RunFrames(1);
    ASSERT_EQ(Input::touchCount(), 2);
    // The new finger takes the free number 0 but stands second in the list, behind the older
    // finger with number 1. The index of a touch and its finger id are therefore separate things.
    EXPECT_EQ(Input::GetTouch(1).fingerId, 0) << "a lifted finger's number is free again";
}

TEST_F(InputTest, PointerAxesAreThisFramesMovement) {
    // Gives the pointer a known place in a frame of its own, so the next frame measures from here:
    // 130 - 100 = 30 across and 80 - 100 = -20 up or down.
    input().MovePointer({100, 100});
    test.RunFrames(1);
    input().MovePointer({130, 80});
    input().TypeText("hé");
    test.RunFrames(1);
    EXPECT_FLOAT_EQ(Input::GetAxis("Mouse X"), 30 * InputSystem::kPointerAxisSensitivity);
    EXPECT_FLOAT_EQ(Input::GetAxis("Mouse Y"), -20 * InputSystem::kPointerAxisSensitivity);
    EXPECT_EQ(Input::inputString(), "hé");
    test.RunFrames(1);
    EXPECT_EQ(Input::GetAxis("Mouse X"), 0);
    EXPECT_EQ(Input::inputString(), "");
    // Asked twice on purpose: an unknown axis reads as 0 both times, but code that polls it each
    // frame must not flood the log.
    EXPECT_EQ(Input::GetAxis("Jump sideways"), 0);
    EXPECT_EQ(Input::GetAxis("Jump sideways"), 0);
    EXPECT_EQ(test.log().Count(LogLevel::Error, "'Jump sideways'"), 1) << "one error line per unknown axis";

    test.HoldTouch({50, 50});
    test.MoveTouch({40, 70});
    EXPECT_FLOAT_EQ(Input::GetAxis("Mouse X"), -10 * InputSystem::kPointerAxisSensitivity) << "the first finger moves the axes";
    EXPECT_FLOAT_EQ(Input::GetAxis("Mouse Y"), 20 * InputSystem::kPointerAxisSensitivity);
}

}  // namespace
