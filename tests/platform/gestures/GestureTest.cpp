/*
 * Feeds touches and wheel scrolls into the input of a headless world and checks the zoom factor
 * that Gesture::PinchScale reports. The factor covers one frame, so a longer gesture is the
 * product of its frames, and each test runs a frame between giving input and reading the result.
 */
#include "platform/gestures/Gesture.h"

#include <gtest/gtest.h>

#include "platform/engine/input/InputSystem.h"
#include "support/TestWorld.h"

namespace {

using engine::Vector2;

// Two fingers on a horizontal line through (500, 300), `spread` pixels apart.
void PlaceFingers(engine::InputSystem& input, float spread, bool begin) {
    const Vector2 left(500 - spread / 2, 300), right(500 + spread / 2, 300);
    if (begin) {
        input.BeginTouch(0, left), input.BeginTouch(1, right);
    } else {
        input.MoveTouch(0, left), input.MoveTouch(1, right);
    }
}

TEST(GestureTest, ATwoFingerSpreadFrom100To200PixelsPinchesByTwo) {
    TestWorld test;
    PlaceFingers(test.input(), 100, true);
    test.RunFrames(1);
    EXPECT_EQ(gestures::Gesture::PinchScale(), 1.0f) << "fingers coming down do not pinch";
    float product = 1;
    // The frames give 1.25, 1.28 and 1.25, whose product is 2.
    for (float spread : {125.0f, 160.0f, 200.0f}) {
        PlaceFingers(test.input(), spread, false);
        test.RunFrames(1);
        product *= gestures::Gesture::PinchScale();
    }
    EXPECT_FLOAT_EQ(product, 2.0f);
    test.RunFrames(1);
    EXPECT_FLOAT_EQ(gestures::Gesture::PinchScale(), 1.0f) << "held still";
    test.input().EndTouch(1, Vector2(600, 300));
    // From 400 to 300: were the lifted finger still counted at 600, this would read as 300 / 200 =
    // 1.5.
    test.input().MoveTouch(0, Vector2(300, 300));
    test.RunFrames(1);
    EXPECT_EQ(gestures::Gesture::PinchScale(), 1.0f) << "one finger left";
}

TEST(GestureTest, TheMouseWheelPinchesOnDesktops) {
    TestWorld test;
    test.input().ScrollPointer(Vector2(0, 2));
    test.RunFrames(1);
    // Two notches multiply, giving 1.21.
    EXPECT_FLOAT_EQ(gestures::Gesture::PinchScale(), 1.1f * 1.1f);
    test.RunFrames(1);
    EXPECT_EQ(gestures::Gesture::PinchScale(), 1.0f) << "no scroll on the next frame";
    test.input().ScrollPointer(Vector2(0, -1));
    test.RunFrames(1);
    EXPECT_FLOAT_EQ(gestures::Gesture::PinchScale(), 1 / 1.1f);
}

}  // namespace
