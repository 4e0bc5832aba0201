#pragma once
// Short forms of the current world's physics for lesson code.
#include <limits>
#include <optional>

#include "platform/engine/physics/PhysicsWorld.h"

namespace engine {

struct Physics {
    static Vector3 gravity() { return PhysicsWorld::Current().gravity(); }
    static void SetGravity(const Vector3& g) { PhysicsWorld::Current().SetGravity(g); }
    static float bounceThreshold() { return PhysicsWorld::Current().bounceThreshold(); }
    static void SetBounceThreshold(float speed) { PhysicsWorld::Current().SetBounceThreshold(speed); }
    /// The first hit along the ray (unlimited length, default layers, triggers hit).
    static std::optional<RaycastHit> Raycast(const Ray& ray,
                                             float maxDistance = std::numeric_limits<float>::infinity(),
                                             int layerMask = kDefaultRaycastLayers,
                                             QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal) {
        return PhysicsWorld::Current().Raycast(ray, maxDistance, layerMask, triggers);
    }
};

}  // namespace engine
