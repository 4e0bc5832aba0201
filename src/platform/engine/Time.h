#pragma once
// The current world's clocks, sampled once per frame so every reader sees the same time.
namespace engine {

struct Time {
    /// Game time (scaled) at the start of this frame.
    static double time();
    /// Game seconds since the last frame; the fixed step inside FixedUpdate.
    static float deltaTime();
    /// Real seconds since start-up, at the start of this frame.
    static double unscaledTime();
    static float unscaledDeltaTime();
    /// Real seconds since start-up, now (the clock is read on every call).
    static double realtimeSinceStartup();
    /// Game time runs this much faster than real time; 0 freezes it (and physics).
    static float timeScale();
    static void SetTimeScale(float scale);
    /// Seconds per physics step (0.02 by default).
    static float fixedDeltaTime();
    static void SetFixedDeltaTime(float seconds);
    /// Game time of the current physics step.
    static double fixedTime();
    /// Frames begun since start-up.
    static long long frameCount();
    /// deltaTime smoothed over recent frames.
    static float smoothDeltaTime();
    /// Upper bound of deltaTime for one frame (1/3 s by default).
    static float maximumDeltaTime();
};

/// What Time reports; kept by the World.
struct TimeState {
    double time = 0;
    float deltaTime = 0;
    double unscaledTime = 0;
    float unscaledDeltaTime = 0;
    float timeScale = 1;
    float fixedDeltaTime = 0.02f;
    double fixedTime = 0;
    long long frameCount = 0;
    float smoothDeltaTime = 0;
    float maximumDeltaTime = 1.0f / 3.0f;
    bool inFixedStep = false;
};

}  // namespace engine
