#pragma once
// Whether a ray cast hits trigger colliders.
namespace engine {

enum class QueryTriggerInteraction {
    /// As Physics::queriesHitTriggers says (true unless changed).
    UseGlobal = 0,
    Ignore = 1,
    Collide = 2,
};

}  // namespace engine
