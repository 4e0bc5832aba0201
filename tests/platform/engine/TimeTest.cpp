/*
 * Checks the engine's clocks against a virtual clock that the test world moves forward by a fixed
 * amount per frame, so results do not depend on real time. The tests cover scaled and unscaled
 * time, physics steps, scene clocks, the target frame rate, the cap on long frames and quitting.
 */
#include <gtest/gtest.h>

#include "platform/engine/Application.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/SceneTime.h"
#include "platform/engine/Time.h"
#include "support/TestWorld.h"

using namespace engine;

namespace {

struct StepCounter : Behaviour {
    int steps = 0;
    float stepDelta = 0;
    void FixedUpdate() override {
        ++steps;
        stepDelta = Time::deltaTime();
    }
};

TEST(TimeTest, ClocksAndFixedSteps) {
    TestWorld test;
    auto* counter = CreateObject("C").AddComponent<StepCounter>();
    test.RunFrames(60);
    EXPECT_EQ(Time::frameCount(), 60);
    EXPECT_NEAR(Time::time(), 1.0, 1e-4);
    EXPECT_NEAR(Time::unscaledTime(), 1.0, 1e-9);
    EXPECT_NEAR(Time::deltaTime(), 1.0 / 60, 1e-6);
    EXPECT_NEAR(Time::smoothDeltaTime(), 1.0 / 60, 1e-4);
    // 1 s / 0.02 s is 50 steps; the last may fall just before or after the final frame, hence the
    // tolerance of one.
    EXPECT_NEAR(counter->steps, 50, 1) << "0.02 s steps over one second";
    EXPECT_FLOAT_EQ(counter->stepDelta, 0.02f) << "deltaTime inside a physics step is the fixed step";

    Time::SetTimeScale(0);
    const int before = counter->steps;
    test.RunFrames(30);
    EXPECT_EQ(counter->steps, before) << "time scale 0 stops the physics steps";
    EXPECT_NEAR(Time::time(), 1.0, 1e-4);
    // Unscaled time goes on while scaled time stands still: 1.0 + 30/60 = 1.5.
    EXPECT_NEAR(Time::unscaledTime(), 1.5, 1e-9);

    Time::SetTimeScale(2);
    test.RunFrames(30);
    EXPECT_NEAR(Time::time(), 2.0, 1e-3);
    // 30 frames are 0.5 s, doubled to 1 s of scaled time, so about 50 more steps.
    EXPECT_NEAR(counter->steps - before, 50, 1);
}

TEST(TimeTest, EachSceneCountsFromWhenItWasMade) {
    TestWorld test;
    SceneObject& early = CreateObject("Early");
    test.RunFor(2);
    Scene& later = test.world().CreateScene("Later");
    SceneObject& late = test.world().CreateObject("Late", nullptr, &later);
    test.RunFor(1);
    EXPECT_NEAR(TimeSinceSceneLoaded(early), Time::time(), 1e-9);
    // The world has run for about 3 s, but this scene was made after the first 2.
    EXPECT_NEAR(TimeSinceSceneLoaded(late), 1.0, 0.02) << "the later scene's own clock";
}

TEST(TimeTest, TargetFrameRateSetsTheVirtualFrameStep) {
    TestWorld test;
    Application::SetTargetFrameRate(30);
    test.RunFrames(30);
    EXPECT_NEAR(Time::unscaledTime(), 1.0, 1e-9);
    EXPECT_EQ(Application::targetFrameRate(), 30);
}

TEST(TimeTest, DeltaTimeIsCappedAfterALongStall) {
    TestWorld test;
    test.RunFrames(1);
    test.clock().Advance(5.0);
    test.RunFrames(1);
    // The unscaled delta reports the whole stall plus the normal 1/60 s frame; only the scaled one
    // is capped.
    EXPECT_NEAR(Time::unscaledDeltaTime(), 5.0 + 1.0 / 60, 1e-4);
    EXPECT_FLOAT_EQ(Time::deltaTime(), Time::maximumDeltaTime());
}

TEST(TimeTest, QuitEndsTheLoopAfterTheCurrentFrame) {
    TestWorld test;
    Application::Quit();
    test.RunFrames(10);
    // Quit came before the first frame, so none of the ten runs.
    EXPECT_EQ(Time::frameCount(), 0);
    EXPECT_TRUE(test.world().quitRequested());
}

}  // namespace
