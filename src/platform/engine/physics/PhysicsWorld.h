#pragma once
// The physics world on Bullet, plugged into the frame: each physics step it
// moves kinematic and static colliders to their transforms, simulates, writes
// dynamic bodies back to their transforms and reports contacts and triggers.
// It also answers ray casts and turns pointer taps into collider hooks.
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <vector>

#include "platform/engine/EngineSystem.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ray.h"
#include "platform/engine/physics/QueryTriggerInteraction.h"
#include "platform/engine/physics/RaycastHit.h"

namespace engine {

class Collider;
class Rigidbody;
class Joint;

/// Every layer except layer 2, which rays and taps never hit.
constexpr int kDefaultRaycastLayers = ~(1 << 2);
constexpr int kIgnoreRaycastLayer = 2;

class PhysicsWorld final : public EngineSystem {
public:
    PhysicsWorld();
    ~PhysicsWorld() override;

    /// The current world's physics, made on first use.
    static PhysicsWorld& Current();

    /// World gravity (0, -9.81, 0) by default; a change wakes every body.
    Vector3 gravity() const;
    void SetGravity(const Vector3& g);
    /// Contacts closing slower than this (units per second) do not bounce.
    float bounceThreshold() const;
    void SetBounceThreshold(float speed);
    /// Whether ray casts hit triggers when a cast does not say (true by default).
    bool queriesHitTriggers = true;

    /// The first hit along the ray, or nothing.
    std::optional<RaycastHit> Raycast(const Ray& ray, float maxDistance = std::numeric_limits<float>::infinity(),
                                      int layerMask = kDefaultRaycastLayers,
                                      QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    /// Every hit along the ray, nearest first.
    std::vector<RaycastHit> RaycastAll(const Ray& ray, float maxDistance = std::numeric_limits<float>::infinity(),
                                       int layerMask = kDefaultRaycastLayers,
                                       QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);

    // Pointer input. The input layer calls these; rays start at the main camera.
    /// True when screen UI lies under a point and takes the pointer first.
    void SetScreenUiHitTest(std::function<bool(Vector2)> test);
    /// The primary button or first touch went down at a screen point: the
    /// components of the collider under it get OnMouseDown. True when one was hit.
    /// While that press stays down and moves, they get OnMouseDrag.
    bool TapAt(Vector2 screenPoint);
    /// The pointer is at a screen point (nothing: it left the screen); the
    /// collider under it gets OnMouseEnter, the one it left OnMouseExit.
    void PointerAt(std::optional<Vector2> screenPoint);
    /// The ray from the main camera through a screen point, when there is a main camera.
    static std::optional<Ray> ScreenPointToRay(Vector2 screenPoint);

    /// Takes the frame's pointer: hover over colliders, and a tap where the primary
    /// button or the first touch went down.
    void BeginFrame() override;
    void FixedStep(float dt) override;

    // Registration, called by the components as they are enabled and disabled.
    void Add(Collider& collider);
    void Remove(Collider& collider);
    void Add(Rigidbody& body);
    void Remove(Rigidbody& body);
    void Add(Joint& joint);
    void Remove(Joint& joint);
    /// Brings Bullet up to date with the components' fields and transforms.
    void Sync();
    /// Applies a rigid body's changed fields now (before a force or velocity call).
    void SyncBody(Rigidbody& body);

    /// Colliders in the world now.
    int colliderCount() const;

    struct Impl;

private:
    std::vector<RaycastHit> Cast(const Ray& ray, float maxDistance, int layerMask, QueryTriggerInteraction triggers,
                                 bool all);
    /// TapAt's work: the collider hit (and told), or null.
    Collider* PressAt(Vector2 screenPoint);
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
