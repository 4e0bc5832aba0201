/*
 * Swings the mask between plus and minus its starting distance on local x, holding local y and z
 * at 0.
 */
#include "lessons/motion/MaskBoomerang.h"

#include <cmath>

#include "platform/engine/SceneTime.h"
#include "platform/engine/Transform.h"

void MaskBoomerang::Start() { reach_ = std::abs(transform().localPosition().x); }

void MaskBoomerang::Update() {
    const auto t = static_cast<float>(engine::TimeSinceSceneLoaded(sceneObject()));
    transform().SetLocalPosition(engine::Vector3(1, 0, 0) * reach_ * std::sin(t * speed));
}
