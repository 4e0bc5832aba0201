#pragma once
// A per-frame approach of a local scale toward a target: each frame the scale moves
// a fixed share of the way, and once within a distance it lands on the target.
#include "platform/engine/Math.h"

namespace engine {
class Transform;
}

struct ScaleApproach {
    engine::Vector3 target{1};
    /// The share of the way moved per frame, and the distance that counts as arrived.
    float share = 0.1f, within = 0.00001f;
    bool moving = false;

    /// Starts moving toward a new target.
    void MoveTo(const engine::Vector3& scale) {
        target = scale;
        moving = true;
    }
    /// One frame's step of the transform's local scale; nothing once arrived.
    void Step(engine::Transform& transform);
};
