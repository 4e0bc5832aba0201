// The physics world's structure: which Bullet object each collider lives in, the
// shapes of rigid bodies, their fields, poses and joints.
#include <algorithm>
#include <cmath>

#include <glm/glm.hpp>

#include "platform/engine/Log.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Time.h"
#include "platform/engine/physics/Collider.h"
#include "platform/engine/physics/Joint.h"
#include "platform/engine/physics/PhysicsInternals.h"
#include "platform/engine/physics/Rigidbody.h"

namespace engine {

using namespace physics_detail;

namespace physics_detail {

// Bullet tests a pair only when each side's group is in the other's mask, so a pairing has to be
// listed on both sides. Static and kinematic solids are not paired with each other or among
// themselves, nor are two static triggers, while a kinematic body still meets triggers.
int MaskOf(int group) {
    constexpr int all = kStatic | kStaticTrigger | kDynamic | kKinematic | kBodyTrigger;
    switch (group) {
        case kDynamic:
        case kBodyTrigger: return all;
        case kKinematic: return kDynamic | kStaticTrigger | kBodyTrigger;
        case kStatic: return kDynamic | kBodyTrigger;
        case kStaticTrigger: return kDynamic | kKinematic | kBodyTrigger;
        default: return 0;
    }
}

// Maps the child index of a contact back to a collider, relying on RebuildBodyShape storing
// colliders in the same order as the compound's children. A shape that is not a compound can
// report -1 or an index out of range, which falls back to the first collider.
Collider* ColliderAt(const PhysicsObject& object, int childIndex) {
    if (object.colliders.empty()) return nullptr;
    if (childIndex < 0 || childIndex >= static_cast<int>(object.colliders.size())) return object.colliders.front();
    return object.colliders[childIndex];
}

}  // namespace physics_detail

namespace {

// The registered rigid body a collider moves with: the nearest on its object or above.
Rigidbody* FindBody(const Collider& c) {
    for (const Transform* t = &c.transform(); t; t = t->parent())
        for (Rigidbody* rb : t->sceneObject().GetComponents<Rigidbody>())
            if (rb->inPhysicsWorld()) return rb;
    return nullptr;
}

// The collider's shape centre and rotation in the body's frame, from local values
// only (so the result does not jitter as the body moves).
void RelativePose(const Collider& c, const Transform& bodyTransform, Vector3& position, Quaternion& rotation) {
    // The loop stops before the body's own transform, so the result holds neither its position nor
    // its rotation; for a collider on the body's own object it does not run at all. Rotation is
    // gathered apart from the matrix to keep scale out of it.
    Matrix4x4 m(1.0f);
    rotation = Quaternion(1, 0, 0, 0);
    for (const Transform* t = &c.transform(); t && t != &bodyTransform; t = t->parent()) {
        const Matrix4x4 local = glm::translate(Matrix4x4(1.0f), t->localPosition()) * glm::mat4_cast(t->localRotation()) *
                                glm::scale(Matrix4x4(1.0f), t->localScale());
        m = local * m;
        rotation = t->localRotation() * rotation;
    }
    // Bullet poses carry no scale, so the body's scale goes into the offset: a child at local (1,
    // 0, 0) under a body scaled by 2 ends at (2, 0, 0).
    m = glm::scale(Matrix4x4(1.0f), bodyTransform.lossyScale()) * m;
    position = Vector3(m * Vector4(c.localCenter(), 1));
}

void AppendKey(std::vector<float>& key, const Vector3& v) { key.insert(key.end(), {v.x, v.y, v.z}); }

// Flattens what a collider's Bullet shape and placement depend on into floats; SyncAlone and
// SyncBody attach the collider again when the result differs from the stored key. The pose in the
// body is included only for solids, since they are baked into the body's shape, while a trigger is
// moved as an object of its own.
std::vector<float> ShapeKey(const Collider& c, const Rigidbody* body) {
    std::vector<float> key;
    c.AppendShapeKey(key);
    AppendKey(key, c.transform().lossyScale());
    key.push_back(c.isTrigger ? 1.0f : 0.0f);
    key.push_back(body ? 1.0f : 0.0f);
    if (body && !c.isTrigger) {
        Vector3 p;
        Quaternion q;
        RelativePose(c, body->transform(), p, q);
        AppendKey(key, p);
        key.insert(key.end(), {q.x, q.y, q.z, q.w});
    }
    if (body) key.push_back(body->detectCollisions ? 1.0f : 0.0f);
    return key;
}

// Friction and restitution go to Bullet, while the combine modes are kept on the PhysicsObject. A
// collider without a material, or a body without colliders, gets the values of a default
// PhysicMaterial.
void ApplyMaterial(btCollisionObject& object, PhysicsObject& po, const Collider* c) {
    const PhysicMaterial fallback;
    const PhysicMaterial& m = c && c->material ? *c->material : fallback;
    object.setFriction(m.dynamicFriction);
    object.setRestitution(m.bounciness);
    po.frictionCombine = static_cast<int>(m.frictionCombine);
    po.bounceCombine = static_cast<int>(m.bounceCombine);
}

// Bullet's damping per second that slows a body as much as drag does over one step.
float DampingOf(float drag, float dt) {
    if (drag <= 0 || dt <= 0) return 0;
    // Bullet multiplies velocity by (1 - damping)^dt each step, and this solves for the damping
    // that makes the factor 1 / (1 + drag * dt). With drag 1 and dt 0.02 it is 1 - 1.02^-50, about
    // 0.63, which slows the body by 1 / 1.02 per step.
    return std::clamp(1.0f - std::pow(1.0f + drag * dt, -1.0f / dt), 0.0f, 0.999f);
}

// Gives 1 for a free axis and 0 for a frozen one, to be multiplied into velocities: freezing only
// y yields (1, 0, 1).
Vector3 FreeAxes(RigidbodyConstraints c, RigidbodyConstraints x, RigidbodyConstraints y, RigidbodyConstraints z) {
    return Vector3(HasConstraint(c, x) ? 0 : 1, HasConstraint(c, y) ? 0 : 1, HasConstraint(c, z) ? 0 : 1);
}

}  // namespace

// Bullet takes group and mask only when an object is added, so changing either means RemoveObject
// followed by this. Without detection the mask is 0: the object stays in the world and a body
// still moves, but it pairs with nothing.
void PhysicsWorld::Impl::AddObject(PhysicsObject& o, int group, bool detect) {
    o.group = group;
    const int mask = detect ? MaskOf(group) : 0;
    if (auto* rb = btRigidBody::upcast(o.object.get()); rb && o.rigidbody)
        world->addRigidBody(rb, group, mask);
    else
        world->addCollisionObject(o.object.get(), group, mask);
    o.inWorld = true;
}

// Does nothing for an object that is not in the world, so callers need not check first.
void PhysicsWorld::Impl::RemoveObject(PhysicsObject& o) {
    if (!o.inWorld) return;
    if (auto* rb = btRigidBody::upcast(o.object.get()); rb && o.rigidbody)
        world->removeRigidBody(rb);
    else
        world->removeCollisionObject(o.object.get());
    o.inWorld = false;
}

// ---- colliders -----------------------------------------------------------------

void PhysicsWorld::Impl::Attach(Collider& c) {
    // A solid under a rigid body becomes part of that body's shape; a trigger or a collider
    // without a body gets a collision object of its own in `alone`. Body, key and shape are set
    // before RebuildBodyShape runs, because it picks up only colliders that already name the body
    // and have a shape.
    ColliderState& s = *c.state_;
    s.body = FindBody(c);
    s.key = ShapeKey(c, s.body);
    if (s.body && !c.isTrigger) {
        s.shape = c.CreateShape(c.transform().lossyScale(), true);
        s.body->state_->shapeDirty = true;
        RebuildBodyShape(*s.body);
        return;
    }
    s.shape = c.CreateShape(c.transform().lossyScale(), s.body != nullptr);
    s.alone = std::make_unique<PhysicsObject>();
    PhysicsObject& po = *s.alone;
    po.object = std::make_unique<btCollisionObject>();
    po.object->setCollisionShape(s.shape.get());
    po.object->setUserPointer(&po);
    po.colliders = {&c};
    int flags = s.body ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT;
    // Bullet still finds contact points for such an object but does not push anything apart, which
    // is what lets triggers be reported.
    if (c.isTrigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    po.object->setCollisionFlags(flags);
    // Bullet skips pairs in which both objects are inactive, so a trigger carried by a body is
    // kept awake to go on meeting sleeping ones.
    if (s.body) po.object->setActivationState(DISABLE_DEACTIVATION);
    ApplyMaterial(*po.object, po, &c);
    const int group = c.isTrigger ? (s.body ? kBodyTrigger : kStaticTrigger) : kStatic;
    AddObject(po, group, !s.body || s.body->detectCollisions);
    // Sets the first pose. The key was stored above from the same values, so this does not attach
    // again.
    SyncAlone(c);
}

// The order matters. Clearing `body` first makes RebuildBodyShape leave this collider out, and the
// shape is freed last because the collision object or the body's shape points to it until then.
void PhysicsWorld::Impl::Detach(Collider& c) {
    ColliderState& s = *c.state_;
    Rigidbody* body = s.body;
    s.body = nullptr;
    if (s.alone) {
        RemoveObject(*s.alone);
        s.alone.reset();
    } else if (body && body->state_) {
        RebuildBodyShape(*body);
    }
    s.shape.reset();
}

// Also serves solids inside a body: they get the key check, then return because they have no
// object of their own. A changed key means a full detach and attach, which may find another body.
void PhysicsWorld::Impl::SyncAlone(Collider& c) {
    ColliderState& s = *c.state_;
    if (ShapeKey(c, s.body) != s.key) {
        Detach(c);
        Attach(c);
        return;
    }
    if (!s.alone) return;
    const Transform& t = c.transform();
    const Matrix4x4& m = t.localToWorldMatrix();
    // An unmoved collider costs only this comparison, with no bounding box update.
    if (m == s.alone->pose) return;
    s.alone->pose = m;
    s.alone->object->setWorldTransform(ToBt(t.TransformPoint(c.localCenter()), t.rotation()));
    if (s.alone->inWorld) world->updateSingleAabb(s.alone->object.get());
}

// ---- rigid bodies --------------------------------------------------------------

void PhysicsWorld::Impl::RebuildBodyShape(Rigidbody& body) {
    // Collects the solids that belong to this body, leaving out those under a nearer one, and
    // gives Bullet a single shape for them. The body is out of the world while its shape changes.
    BodyState& b = *body.state_;
    std::vector<Collider*> solids;
    for (Collider* c : body.sceneObject().GetComponentsInChildren<Collider>(true))
        if (c->state_ && c->state_->body == &body && !c->isTrigger && c->state_->shape) solids.push_back(c);

    const bool wasIn = b.object.inWorld;
    RemoveObject(b.object);
    // Keeps the old shape alive until the function ends, since the Bullet body points to it until
    // setCollisionShape.
    std::unique_ptr<btCollisionShape> previous = std::move(b.ownShape);
    btCollisionShape* shape = nullptr;
    // A Bullet body needs a shape even without colliders. A single centred solid on the body's own
    // object already shares its frame and is used directly; other cases need a compound to hold
    // the offsets.
    if (solids.empty()) {
        b.ownShape = std::make_unique<btEmptyShape>();
        shape = b.ownShape.get();
    } else if (solids.size() == 1 && &solids[0]->sceneObject() == &body.sceneObject() &&
               solids[0]->localCenter() == Vector3(0)) {
        shape = solids[0]->state_->shape.get();
    } else {
        auto compound = std::make_unique<btCompoundShape>(true, static_cast<int>(solids.size()));
        for (Collider* c : solids) {
            Vector3 p;
            Quaternion q;
            RelativePose(*c, body.transform(), p, q);
            compound->addChildShape(ToBt(p, q), c->state_->shape.get());
        }
        b.ownShape = std::move(compound);
        shape = b.ownShape.get();
    }
    b.rigid().setCollisionShape(shape);
    b.object.colliders = solids;
    ApplyMaterial(b.rigid(), b.object, solids.empty() ? nullptr : solids.front());
    b.shapeDirty = false;
    b.mass = -1;  // inertia follows the new shape
    SyncBodyFields(body);
    // SyncBodyFields may already have added the body again if its group or detection changed, and
    // adding it twice must be avoided.
    if (wasIn && !b.object.inWorld) AddObject(b.object, body.isKinematic ? kKinematic : kDynamic, body.detectCollisions);
}

void PhysicsWorld::Impl::SyncBodyFields(Rigidbody& body) {
    // BodyState remembers the values last handed to Bullet, and only fields that differ are
    // applied. Marking a remembered value as -1 forces its block to run again.
    BodyState& b = *body.state_;
    btRigidBody& rb = b.rigid();
    const float dt = Time::fixedDeltaTime();
    const int kinematic = body.isKinematic, detect = body.detectCollisions;
    const bool regroup = kinematic != b.kinematic || detect != b.detect;
    if (regroup) RemoveObject(b.object);
    if (body.mass != b.mass || kinematic != b.kinematic) {
        // Bullet treats mass 0 as immovable, so a dynamic body's mass is held just above it.
        const float mass = std::max(body.mass, 1e-7f);
        if (kinematic) {
            rb.setMassProps(0, btVector3(0, 0, 0));
            rb.setCollisionFlags(rb.getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
            rb.forceActivationState(DISABLE_DEACTIVATION);
            rb.setLinearVelocity(btVector3(0, 0, 0));
            rb.setAngularVelocity(btVector3(0, 0, 0));
        } else {
            // An empty shape cannot supply an inertia, so a body without colliders uses its mass
            // on each axis: 2 gives (2, 2, 2).
            btVector3 inertia(mass, mass, mass);
            if (!b.object.colliders.empty()) rb.getCollisionShape()->calculateLocalInertia(mass, inertia);
            rb.setMassProps(mass, inertia);
            rb.setCollisionFlags(rb.getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT);
            // A kinematic body was set to DISABLE_DEACTIVATION, which a plain activate does not
            // clear; without the forced state the body would never sleep again.
            if (b.kinematic == 1) rb.forceActivationState(ACTIVE_TAG);
            rb.activate(true);
        }
        rb.updateInertiaTensor();
        b.mass = body.mass;
        // Bullet stores gravity as a force scaled by mass, so a new mass needs the gravity block
        // below to run again.
        b.gravity = -1;
    }
    if (static_cast<int>(body.useGravity) != b.gravity) {
        if (body.useGravity) {
            rb.setFlags(rb.getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
            rb.setGravity(world->getGravity());
        } else {
            // The flag is needed besides the zero gravity: Bullet otherwise gives a body the
            // world's gravity again whenever it is added or that gravity is changed.
            rb.setFlags(rb.getFlags() | BT_DISABLE_WORLD_GRAVITY);
            rb.setGravity(btVector3(0, 0, 0));
        }
        rb.activate(true);
        b.gravity = body.useGravity;
    }
    if (body.drag != b.drag || body.angularDrag != b.angularDrag || dt != b.dt) {
        rb.setDamping(DampingOf(body.drag, dt), DampingOf(body.angularDrag, dt));
        b.drag = body.drag;
        b.angularDrag = body.angularDrag;
        b.dt = dt;
    }
    if (body.sleepThreshold != b.sleepThreshold) {
        // The threshold is kinetic energy per unit of mass, v * v / 2, while Bullet wants a speed:
        // 0.005 becomes 0.1. Linear and angular motion share the value.
        const float speed = std::sqrt(2.0f * std::max(body.sleepThreshold, 0.0f));
        rb.setSleepingThresholds(speed, speed);
        b.sleepThreshold = body.sleepThreshold;
    }
    const int constraints = static_cast<int>(body.constraints);
    if (constraints != b.constraints) {
        using C = RigidbodyConstraints;
        const Vector3 linear = FreeAxes(body.constraints, C::FreezePositionX, C::FreezePositionY, C::FreezePositionZ);
        const Vector3 angular = FreeAxes(body.constraints, C::FreezeRotationX, C::FreezeRotationY, C::FreezeRotationZ);
        rb.setLinearFactor(ToBt(linear));
        rb.setAngularFactor(ToBt(angular));
        // The factors limit only what forces and impulses add later, so speed already present
        // along a newly frozen axis is removed here.
        rb.setLinearVelocity(rb.getLinearVelocity() * ToBt(linear));
        rb.setAngularVelocity(rb.getAngularVelocity() * ToBt(angular));
        b.constraints = constraints;
    }
    b.kinematic = kinematic;
    b.detect = detect;
    // Runs last so that the body enters the world with its new mass and flags. It adds the body
    // even if it was not in the world before.
    if (regroup) AddObject(b.object, kinematic ? kKinematic : kDynamic, detect);
}

void PhysicsWorld::Impl::SyncBody(Rigidbody& body) {
    BodyState& b = *body.state_;
    SyncBodyFields(body);
    // A copy, because Detach and Attach rebuild the body's shape and replace this list during the
    // loop.
    const std::vector<Collider*> solids = b.object.colliders;
    for (Collider* c : solids)
        if (ShapeKey(*c, &body) != c->state_->key) {
            Detach(*c);
            Attach(*c);
        }
    if (b.shapeDirty) RebuildBodyShape(body);
    const Transform& t = body.transform();
    const Matrix4x4& m = t.localToWorldMatrix();
    btRigidBody& rb = b.rigid();
    // A dynamic body's transform differs from the stored pose only when something other than
    // WriteBack moved it; the body is then teleported and woken, keeping its velocity. A kinematic
    // body is sent its pose on each call.
    if (body.isKinematic || m != b.object.pose) {
        const btTransform pose = ToBt(t.position(), t.rotation());
        b.motion->setWorldTransform(pose);
        rb.setWorldTransform(pose);
        // For a kinematic body Bullet derives velocity from the gap between the interpolation pose
        // and the new one, so that pose is left alone.
        if (!body.isKinematic) {
            rb.setInterpolationWorldTransform(pose);
            rb.activate(true);
        }
        if (b.object.inWorld) world->updateSingleAabb(&rb);
    }
    b.object.pose = m;
    // Saved before the simulation step, since solving a contact changes the velocity; contact
    // records use it for the speed of impact.
    b.velocityBefore = FromBt(rb.getLinearVelocity());
}

void PhysicsWorld::Impl::WriteBack(Rigidbody& body) {
    BodyState& b = *body.state_;
    btRigidBody& rb = b.rigid();
    // Kinematic bodies follow their transforms rather than the reverse, and a sleeping body has
    // not moved.
    if (body.isKinematic || !rb.isActive()) return;
    const btTransform& pose = rb.getWorldTransform();
    Transform& t = body.transform();
    // Under a parent collapsed to zero scale (a page growing in) no world pose maps back
    // to a local one: the body keeps its local pose until the parent has a size again.
    if (const Transform* parent = t.parent(); parent && glm::determinant(glm::mat3(parent->localToWorldMatrix())) == 0) return;
    t.SetPosition(FromBt(pose.getOrigin()));
    t.SetRotation(FromBt(pose.getRotation()));
    // Read back from the transform rather than from Bullet, so that rounding does not look like an
    // outside move to SyncBody and wake the body each step.
    b.object.pose = t.localToWorldMatrix();
}

// ---- joints --------------------------------------------------------------------

bool PhysicsWorld::Impl::BuildJoint(Joint& joint) {
    JointState& s = *joint.state_;
    Rigidbody* a = joint.body();
    Rigidbody* b = joint.connectedBody.alive();
    // An empty connectedBody means a joint to the world, unless the joint was built to a body
    // before; then the partner is gone and the build fails.
    const bool connectedGone = s.hadConnected && !joint.connectedBody;
    if (!a || !a->state_ || connectedGone || (joint.connectedBody && (!b || !b->state_))) return false;
    std::vector<float> key;
    joint.AppendKey(key);
    if (s.constraint && s.a == a && s.b == b && key == s.key) return true;
    if (s.constraint) world->removeConstraint(s.constraint.get());
    s.constraint.reset();
    // Brings the poses and shapes of both bodies up to date before the constraint is made from
    // them.
    SyncBody(*a);
    if (b) SyncBody(*b);
    const Transform& ta = a->transform();
    // Anchors are in the object's scaled local units, Bullet's in unscaled ones. Anchor (0, 1, 0)
    // at scale 2 becomes (0, 2, 0), and with an unrotated body at (0, 5, 0) the world anchor is
    // (0, 7, 0).
    const Vector3 anchorA = joint.anchor * ta.lossyScale();
    const Vector3 worldAnchor = ta.position() + ta.rotation() * anchorA;
    const Quaternion rotB = b ? b->transform().rotation() : Quaternion(1, 0, 0, 0);
    const Vector3 posB = b ? b->transform().position() : Vector3(0);
    // Picks the point on the other body, or in the world, that coincides with the anchor now, and
    // writes it to the component. The division by scale is undone for anchorB below.
    if (joint.autoConfigureConnectedAnchor) {
        const Vector3 inB = glm::inverse(rotB) * (worldAnchor - posB);
        joint.connectedAnchor = b ? inB / b->transform().lossyScale() : inB;
    }
    const Vector3 anchorB = b ? joint.connectedAnchor * b->transform().lossyScale() : joint.connectedAnchor;
    btRigidBody& bodyB = b ? b->state_->rigid() : btTypedConstraint::getFixedBody();
    s.constraint = joint.CreateConstraint(a->state_->rigid(), bodyB, anchorA, anchorB, glm::inverse(rotB) * ta.rotation());
    if (!s.constraint) return false;
    // Bullet compares the impulse of one step, so force is multiplied by the step length: 100 at
    // 0.02 s gives 2. An infinite force leaves Bullet's default, which does not break.
    if (std::isfinite(joint.breakForce))
        s.constraint->setBreakingImpulseThreshold(joint.breakForce * Time::fixedDeltaTime());
    // The `true` turns off collisions between the two linked bodies.
    world->addConstraint(s.constraint.get(), true);
    a->state_->rigid().activate(true);
    s.a = a;
    s.b = b;
    s.hadConnected = b != nullptr;
    s.key = std::move(key);
    return true;
}

// Bullet constraints refer to their bodies directly, so they must be removed before a body goes
// away. The joint stays registered and BuildJoint can make a new constraint later.
void PhysicsWorld::Impl::DropJoints(const Rigidbody& body) {
    for (Joint* j : joints) {
        JointState& s = *j->state_;
        if (s.constraint && (s.a == &body || s.b == &body)) {
            world->removeConstraint(s.constraint.get());
            s.constraint.reset();
            s.a = s.b = nullptr;
        }
    }
}

// Bullet disables a constraint whose impulse passed its threshold, and that is the sign of a break
// looked for here. The IsDestroying test keeps a joint from being logged and destroyed twice.
void PhysicsWorld::Impl::CheckBrokenJoints() {
    for (Joint* j : joints)
        if (j->state_->constraint && !j->state_->constraint->isEnabled() && !j->IsDestroying()) {
            Log("the joint of '" + j->name() + "' broke");
            Destroy(j);
        }
}

}  // namespace engine
