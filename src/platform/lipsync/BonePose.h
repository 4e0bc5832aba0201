#pragma once
// One bone of a mouth pose: where the bone is when the pose shows fully.
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Transform.h"

namespace engine {
template <class T>
class TypeBuilder;
}

namespace lipsync {

struct BonePose {
    engine::Ref<engine::Transform> bone;
    engine::Vector3 localPosition{0, 0, 0};
    engine::Quaternion localRotation{1, 0, 0, 0};

    static void Describe(engine::TypeBuilder<BonePose>& t);
};

}  // namespace lipsync
