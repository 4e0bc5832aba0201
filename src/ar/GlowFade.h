#pragma once
// The fade of a glow colour towards its target, shared by the glowing components.
#include "platform/engine/Color.h"

/// One frame's step from current towards target by t (capped at 1); a colour
/// within 1/255 of the target in every channel takes the target, so a fade
/// always ends. Returns true once current equals target.
bool StepGlowFade(engine::Color& current, const engine::Color& target, float t);
