#pragma once
// Private to the physics folder: the Bullet objects behind colliders, rigid
// bodies and joints, and the world's inner state. Only .cpp files include this;
// no public header does.
#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"
#include "platform/engine/physics/ColliderPress.h"
#include "platform/engine/physics/Collision.h"
#include "platform/engine/physics/PhysicsWorld.h"

namespace engine {
class Collider;
class Rigidbody;
class Joint;
class Transform;
}  // namespace engine

namespace engine::physics_detail {

// Broad-phase groups. Which pairs are tested at all: dynamic bodies meet
// everything; kinematic bodies meet dynamic bodies and triggers; static
// colliders meet moving bodies; triggers need a rigid body on one side.
enum Group : int { kStatic = 1, kStaticTrigger = 2, kDynamic = 4, kKinematic = 8, kBodyTrigger = 16 };
int MaskOf(int group);

inline btVector3 ToBt(const Vector3& v) { return btVector3(v.x, v.y, v.z); }
inline btQuaternion ToBt(const Quaternion& q) { return btQuaternion(q.x, q.y, q.z, q.w); }
inline Vector3 FromBt(const btVector3& v) { return Vector3(v.x(), v.y(), v.z()); }
inline Quaternion FromBt(const btQuaternion& q) { return Quaternion(q.w(), q.x(), q.y(), q.z()); }
inline btTransform ToBt(const Vector3& p, const Quaternion& q) { return btTransform(ToBt(q), ToBt(p)); }

/// One object in the Bullet world: a rigid body with its solid colliders, or one
/// collider on its own (static, or a trigger riding on a body).
struct PhysicsObject {
    std::unique_ptr<btCollisionObject> object;
    Rigidbody* rigidbody = nullptr;
    /// Compound child index to collider; one entry for a collider on its own.
    std::vector<Collider*> colliders;
    /// The transform's world matrix when last synced, to notice code moving it.
    Matrix4x4 pose{0};
    int group = 0;
    bool inWorld = false;
    /// How this object's friction and bounce combine with the other side's.
    int frictionCombine = 0, bounceCombine = 0;
};

struct ColliderState {
    std::unique_ptr<btCollisionShape> shape;
    std::vector<float> key;
    /// The rigid body the collider moves with.
    Rigidbody* body = nullptr;
    /// Static colliders and triggers stand alone in the world.
    std::unique_ptr<PhysicsObject> alone;
};

struct BodyState {
    PhysicsObject object;
    std::unique_ptr<btDefaultMotionState> motion;
    /// The body's shape when it is not one collider's own shape.
    std::unique_ptr<btCollisionShape> ownShape;
    /// Field values last given to Bullet.
    float mass = -1, drag = -1, angularDrag = -1, sleepThreshold = -1, dt = -1;
    int kinematic = -1, gravity = -1, detect = -1, constraints = -1;
    bool shapeDirty = true;
    /// Velocity at the start of the step, before contacts changed it.
    Vector3 velocityBefore{0};
    btRigidBody& rigid() { return static_cast<btRigidBody&>(*object.object); }
};

struct JointState {
    std::unique_ptr<btTypedConstraint> constraint;
    Rigidbody* a = nullptr;
    Rigidbody* b = nullptr;
    /// Built with a connected body: once that is gone the joint lets go instead
    /// of holding on to the world (until code connects another body).
    bool hadConnected = false;
    std::vector<float> key;
};

/// A pair of touching colliders, seen from a's side.
struct ContactRecord {
    Ref<Collider> a, b;
    bool trigger = false;
    std::vector<ContactPoint> points;
    /// Each side's velocity before the step.
    Vector3 velocityA{0}, velocityB{0};
};

/// The Bullet object's user pointer.
inline PhysicsObject* ObjectOf(const btCollisionObject* o) { return static_cast<PhysicsObject*>(o->getUserPointer()); }
/// The collider of a compound child (or of an object standing alone).
Collider* ColliderAt(const PhysicsObject& object, int childIndex);
/// True when the collider's hooks and rays should see it.
bool IsLive(const Collider& collider);
/// Calls a hook on every running component of an object, logging failures.
void CallOnObject(SceneObject& object, const char* hook, const std::function<void(Component&)>& call);

}  // namespace engine::physics_detail

namespace engine {

struct PhysicsWorld::Impl {
    Impl();
    ~Impl();

    std::unique_ptr<btDefaultCollisionConfiguration> config;
    std::unique_ptr<btCollisionDispatcher> dispatcher;
    std::unique_ptr<btDbvtBroadphase> broadphase;
    std::unique_ptr<btSequentialImpulseConstraintSolver> solver;
    std::unique_ptr<btDiscreteDynamicsWorld> world;

    std::vector<Collider*> colliders;
    std::vector<Rigidbody*> bodies;
    std::vector<Joint*> joints;
    std::unordered_map<std::uint64_t, physics_detail::ContactRecord> contacts;
    std::function<bool(Vector2)> uiHitTest;
    Ref<Collider> hovered;
    ColliderPress press;
    long long syncedFrame = -1;

    // Structure (PhysicsWorldBodies.cpp).
    void AddObject(physics_detail::PhysicsObject& o, int group, bool detect);
    void RemoveObject(physics_detail::PhysicsObject& o);
    void Attach(Collider& c);
    void Detach(Collider& c);
    void RebuildBodyShape(Rigidbody& body);
    void SyncBodyFields(Rigidbody& body);
    void SyncBody(Rigidbody& body);
    void SyncAlone(Collider& c);
    void WriteBack(Rigidbody& body);
    bool BuildJoint(Joint& joint);
    void DropJoints(const Rigidbody& body);
    void CheckBrokenJoints();
    // Contacts (PhysicsWorldContacts.cpp).
    void GatherContacts(std::unordered_map<std::uint64_t, physics_detail::ContactRecord>& out) const;
    void DispatchContacts();
    static Vector3 VelocityBefore(const Collider& c);
};

}  // namespace engine
