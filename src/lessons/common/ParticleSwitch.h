#pragma once
// Playing and stopping the particle effects of a page (a touch ripple, arrows, a
// highlight), found on the objects a script's fields name. Missing effects are skipped.
#include <vector>

#include "lessons/common/ObjectSwitch.h"

struct ParticleSwitch {
    /// Plays the object's effect.
    static void Play(const ObjectRef& effect);
    /// Stops the object's effect and clears its particles.
    static void StopAndClear(const ObjectRef& effect);
    /// The same for every effect of a list.
    static void Play(const std::vector<ObjectRef>& effects);
    static void StopAndClear(const std::vector<ObjectRef>& effects);
    /// A ripple: shown and playing, or stopped, cleared and hidden.
    static void SetRipple(const ObjectRef& ripple, bool playing);
};
