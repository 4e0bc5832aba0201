/*
 * Checks the engine's value helpers against results worked out by hand: animation curves, colour
 * gradients, random numbers and conversion from hue, saturation and value. No scene or world is
 * needed. Beside ordinary values the tests pin down the edges: empty curves and gradients, empty
 * or reversed ranges, and a hue that has gone full circle.
 */
#include <gtest/gtest.h>

#include <set>

#include "platform/engine/AnimationCurve.h"
#include "platform/engine/ColorHsv.h"
#include "platform/engine/Gradient.h"
#include "platform/engine/Random.h"

using namespace engine;

namespace {

TEST(CurveTest, HermiteBetweenKeysClampedOutside) {
    const AnimationCurve line = AnimationCurve::Linear(0, 0, 2, 4);
    EXPECT_FLOAT_EQ(line.Evaluate(1), 2);
    EXPECT_FLOAT_EQ(line.Evaluate(-5), 0);
    EXPECT_FLOAT_EQ(line.Evaluate(9), 4);
    const AnimationCurve ease = AnimationCurve::EaseInOut(0, 0, 1, 1);
    EXPECT_FLOAT_EQ(ease.Evaluate(0.5f), 0.5f);
    // With flat tangents the curve is 3t² - 2t³, which gives 0.028 at 0.1, well below the straight
    // line.
    EXPECT_LT(ease.Evaluate(0.1f), 0.1f) << "flat tangents start slowly";
    const AnimationCurve bump({{0, 0, 0, 0}, {0.5f, 1, 0, 0}, {1, 0, 0, 0}});
    EXPECT_FLOAT_EQ(bump.Evaluate(0.5f), 1);
    // Halfway between two keys with flat tangents lies the mean of their values, here of 0 and 1.
    EXPECT_FLOAT_EQ(bump.Evaluate(0.25f), 0.5f);
    // A curve without keys gives 0 at any time.
    EXPECT_FLOAT_EQ(AnimationCurve().Evaluate(3), 0);
}

TEST(GradientTest, ColourAndAlphaKeysBlendSeparately) {
    Gradient g;
    g.colorKeys = {{Color::Black(), 0}, {Color::White(), 1}};
    // Each key is a value followed by its time. Alpha holds at 1 until 0.5 and then falls to 0, so
    // 0.75 gives 0.5, while the colour blends over the whole length.
    g.alphaKeys = {{1, 0}, {1, 0.5f}, {0, 1}};
    const Color mid = g.Evaluate(0.5f);
    EXPECT_FLOAT_EQ(mid.r, 0.5f);
    EXPECT_FLOAT_EQ(mid.a, 1);
    EXPECT_FLOAT_EQ(g.Evaluate(0.75f).a, 0.5f);
    EXPECT_EQ(Gradient().Evaluate(0.3f), Color::White());
}

TEST(RandomTest, RangesHonourTheirEnds) {
    // A fixed seed makes the 2000 draws repeat from run to run, so the check that 2, 3 and 4 all
    // turn up cannot fail by chance now and then.
    Random::InitState(7);
    std::set<int> ints;
    for (int i = 0; i < 2000; ++i) {
        const int v = Random::Range(2, 5);
        EXPECT_GE(v, 2);
        EXPECT_LT(v, 5);
        ints.insert(v);
        // The float range may return its upper end, unlike the integer range above.
        const float f = Random::Range(-1.0f, 1.0f);
        EXPECT_GE(f, -1.0f);
        EXPECT_LE(f, 1.0f);
        EXPECT_LE(glm::length(Random::insideUnitSphere()), 1.0f + 1e-6f);
        EXPECT_NEAR(glm::length(Random::onUnitSphere()), 1.0f, 1e-5f);
        EXPECT_NEAR(glm::length(Random::rotation()), 1.0f, 1e-5f);
    }
    EXPECT_EQ(ints, (std::set<int>{2, 3, 4}));
    EXPECT_EQ(Random::Range(5, 5), 5);
    // A reversed range returns its first argument, just as an empty one does.
    EXPECT_EQ(Random::Range(5, 1), 5);
    EXPECT_FLOAT_EQ(Random::Range(3.0f, 3.0f), 3.0f);
}

TEST(ColorHsvTest, HuesGoRoundTheWheelAndSaturationAndValueFadeAndDarken) {
    const struct {
        float h, s, v;
        Color expected;
    } rows[] = {
        {0, 1, 1, Color::Red()},          {1.0f / 3, 1, 1, Color::Green()}, {2.0f / 3, 1, 1, Color::Blue()},
        {1.0f / 6, 1, 1, {1, 1, 0, 1}},  {1, 1, 1, Color::Red()},          {0.5f, 0, 0.5f, {0.5f, 0.5f, 0.5f, 1}},
        {0, 0.5f, 1, {1, 0.5f, 0.5f, 1}}, {5.0f / 6, 1, 0.5f, {0.5f, 0, 0.5f, 1}},
    };
    for (const auto& row : rows) {
        const Color c = ColorFromHsv(row.h, row.s, row.v);
        EXPECT_NEAR(c.r, row.expected.r, 1e-5f) << row.h << " " << row.s << " " << row.v;
        EXPECT_NEAR(c.g, row.expected.g, 1e-5f) << row.h << " " << row.s << " " << row.v;
        EXPECT_NEAR(c.b, row.expected.b, 1e-5f) << row.h << " " << row.s << " " << row.v;
        EXPECT_EQ(c.a, 1);
    }
}

TEST(RandomTest, SeededGeneratorsRepeat) {
    // Each generator keeps its own state: the draws alternate between the two, so a shared state
    // would make the sequences differ.
    RandomGenerator a(42), b(42);
    for (int i = 0; i < 20; ++i) EXPECT_EQ(a.Next(0, 100), b.Next(0, 100));
    EXPECT_EQ(a.Next(3, 3), 3);
}

}  // namespace
