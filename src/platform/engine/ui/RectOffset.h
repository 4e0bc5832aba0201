#pragma once
// Distances in from the four edges of a rectangle (a layout's padding).
#include "platform/engine/TypeBuilder.h"

namespace engine {

struct RectOffset {
    float left = 0, right = 0, top = 0, bottom = 0;

    static void Describe(TypeBuilder<RectOffset>& t) { PAGELUME_FIELDS(t, left, right, top, bottom); }
};

}  // namespace engine
