#pragma once
// A fade or pop: a timer that runs from 0 to its total (clamped). Restart sets it
// to 0; a timer at its total is idle.
#include <algorithm>

struct TransitionTimer {
    /// fTimer: seconds run so far.
    float fTimer = 0;
    /// fTransitionTime: the transition's length in seconds.
    float fTransitionTime = 1;

    void Restart() { fTimer = 0; }
    /// Adds the frame time, stopping at the total.
    void Tick(float seconds) { fTimer = std::min(fTimer + seconds, fTransitionTime); }
    bool Idle() const { return fTimer >= fTransitionTime; }
    /// timer / total x multiplier, at most 1 (a zero-length transition is done at once).
    float Factor(float multiplier = 1) const {
        if (fTransitionTime <= 0) return 1;
        return std::clamp(multiplier * fTimer / fTransitionTime, 0.0f, 1.0f);
    }
    /// Ends it at once.
    void Finish() { fTimer = fTransitionTime; }
};
