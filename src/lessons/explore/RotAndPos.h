#pragma once
// A focus offset of an eye part's marker: a position with a rotation.
#include "platform/engine/Math.h"
#include "platform/engine/TypeBuilder.h"

struct RotAndPos {
    engine::Vector3 position{0};
    engine::Quaternion rotation{1, 0, 0, 0};

    static void Describe(engine::TypeBuilder<RotAndPos>& t) { PAGELUME_FIELDS(t, position, rotation); }
};
