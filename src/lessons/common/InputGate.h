#pragma once
// The input gate of a tap script: canInput accepts a tap while true; Close shuts
// it, for ever or until a timer counted up every frame passes a limit.
#include <limits>

struct InputGate {
    bool canInput = true;
    /// coolTimer: seconds since the gate closed.
    float coolTimer = 0;
    /// Seconds after which it opens again (infinity: never, a one-shot page).
    float limit = std::numeric_limits<float>::infinity();

    /// Takes a tap: true (and the gate closes for the given seconds) when open.
    bool Take(float seconds = std::numeric_limits<float>::infinity()) {
        if (!canInput) return false;
        Close(seconds);
        return true;
    }
    void Close(float seconds = std::numeric_limits<float>::infinity()) {
        canInput = false;
        coolTimer = 0;
        limit = seconds;
    }
    /// Counts the frame time while closed; opens once the timer passes the limit.
    void Tick(float seconds) {
        if (canInput) return;
        coolTimer += seconds;
        if (coolTimer > limit) canInput = true;
    }
};
