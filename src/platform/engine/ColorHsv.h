#pragma once
// Colours given as hue, saturation and value (each 0..1), and random colours
// drawn from ranges of them.
#include "platform/engine/Color.h"

namespace engine {

/// The opaque colour of a hue (0..1 around the colour wheel, wrapping), saturation and value.
Color ColorFromHsv(float hue, float saturation, float value);

/// A random opaque colour with hue, saturation and value each drawn from its range.
Color RandomColorHsv(float hueMin, float hueMax, float saturationMin, float saturationMax, float valueMin,
                     float valueMax);

}  // namespace engine
