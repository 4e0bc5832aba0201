#include "platform/gestures/PinchScale.h"

#include <cmath>
#include <limits>
#include <vector>

#include <gtest/gtest.h>

namespace {

using engine::Vector2;
using gestures::FingerSample;
using gestures::PinchScale;

// Two fingers moving apart along x, symmetric about 500, from one spread to another.
std::vector<FingerSample> Spread(float before, float after) {
    return {FingerSample{{500 - after / 2, 300}, {(before - after) / 2, 0}},
            FingerSample{{500 + after / 2, 300}, {(after - before) / 2, 0}}};
}

TEST(PinchScaleTest, SpreadFrom100To200PixelsOverFramesGivesTwo) {
    // 100 -> 120 -> 150 -> 200 over three frames: the frames' scales multiply to 2.
    const float spreads[] = {100, 120, 150, 200};
    float product = 1;
    for (int frame = 1; frame < 4; ++frame) {
        const float scale = PinchScale(Spread(spreads[frame - 1], spreads[frame]));
        EXPECT_FLOAT_EQ(scale, spreads[frame] / spreads[frame - 1]);
        product *= scale;
    }
    EXPECT_FLOAT_EQ(product, 2.0f);
    EXPECT_FLOAT_EQ(PinchScale(Spread(200, 100)), 0.5f) << "closing fingers zoom out";
}

TEST(PinchScaleTest, NoPinchGivesOne) {
    const std::vector<FingerSample> one = {FingerSample{{10, 10}, {30, 5}}};
    const std::vector<FingerSample> still = {FingerSample{{10, 10}, {0, 0}}, FingerSample{{90, 40}, {0, 0}}};
    const std::vector<FingerSample> panning = {FingerSample{{10, 10}, {7, -3}}, FingerSample{{90, 40}, {7, -3}}};
    const std::vector<FingerSample> fromOnePoint = {FingerSample{{60, 10}, {10, 0}}, FingerSample{{40, 10}, {-10, 0}}};
    EXPECT_EQ(PinchScale({}), 1.0f);
    EXPECT_EQ(PinchScale(one), 1.0f);
    EXPECT_FLOAT_EQ(PinchScale(still), 1.0f);
    EXPECT_FLOAT_EQ(PinchScale(panning), 1.0f) << "moving together is a pan, not a pinch";
    EXPECT_EQ(PinchScale(fromOnePoint), 1.0f) << "no ratio from a spread of 0";
}

TEST(PinchScaleTest, OneFingerMovingAndThreeFingers) {
    // One finger held at 0, the other moves from 100 to 150: the spread grows by half.
    const std::vector<FingerSample> oneMoves = {FingerSample{{0, 0}, {0, 0}}, FingerSample{{150, 0}, {50, 0}}};
    EXPECT_FLOAT_EQ(PinchScale(oneMoves), 1.5f);
    // Three fingers on a triangle around (0, 0), each twice as far out as on the last frame.
    std::vector<FingerSample> three;
    for (Vector2 p : {Vector2(10, 0), Vector2(-5, 8), Vector2(-5, -8)}) three.push_back(FingerSample{p * 2.0f, p});
    EXPECT_FLOAT_EQ(PinchScale(three), 2.0f);
}

TEST(PinchScaleTest, WheelNotchesScaleAsAPinch) {
    EXPECT_EQ(gestures::WheelPinchScale(0), 1.0f);
    EXPECT_FLOAT_EQ(gestures::WheelPinchScale(1), 1.1f);
    EXPECT_FLOAT_EQ(gestures::WheelPinchScale(-1) * gestures::WheelPinchScale(1), 1.0f);
    for (float huge : {1e6f, -1e6f, std::numeric_limits<float>::infinity(), std::nanf("")}) {
        const float scale = gestures::WheelPinchScale(huge);
        EXPECT_TRUE(std::isfinite(scale) && scale > 0) << huge;
    }
}

}  // namespace
