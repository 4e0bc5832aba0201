/*
 * Runs the physics world: components register through Add, which gives them a state_, and leave
 * through Remove, which clears it. Each fixed step copies component state into Bullet, simulates,
 * writes the results back and then reports contacts. Ray queries use the same Bullet world and
 * sync it first if that has not happened in the current frame. At the start of a frame the pointer
 * or first touch is turned into such rays, which drive the mouse hooks on the objects hit.
 */
#include "platform/engine/physics/PhysicsWorld.h"

#include "platform/engine/input/InputSystem.h"
#include "platform/engine/ui/EventSystem.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Log.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Time.h"
#include "platform/engine/World.h"
#include "platform/engine/physics/Collider.h"
#include "platform/engine/physics/Joint.h"
#include "platform/engine/physics/PhysicsInternals.h"
#include "platform/engine/physics/Rigidbody.h"
#include "platform/engine/render/Camera.h"

namespace engine {

using namespace physics_detail;

namespace {

// Unity-style combining of two surfaces: the stronger rule of the two wins
// (average < minimum < multiply < maximum).
float Combine(float a, float b, int ruleA, int ruleB) {
    // The enum numbers Multiply 1 and Minimum 2, so those two trade places to get the order of
    // strength. Minimum against Multiply ranks 1 against 2: Multiply wins, and frictions of 0.6
    // and 0.5 give 0.3.
    auto rank = [](int rule) { return rule == 2 ? 1 : rule == 1 ? 2 : rule; };
    const int rule = rank(ruleA) >= rank(ruleB) ? ruleA : ruleB;
    switch (static_cast<PhysicMaterialCombine>(rule)) {
        case PhysicMaterialCombine::Minimum: return std::min(a, b);
        case PhysicMaterialCombine::Multiply: return a * b;
        case PhysicMaterialCombine::Maximum: return std::max(a, b);
        default: return (a + b) * 0.5f;
    }
}

btScalar CombinedFriction(const btCollisionObject* a, const btCollisionObject* b) {
    const PhysicsObject* pa = ObjectOf(a);
    const PhysicsObject* pb = ObjectOf(b);
    // An object with no PhysicsObject behind it counts as rule 0, Average, the weakest, so the
    // other side's rule decides.
    return Combine(a->getFriction(), b->getFriction(), pa ? pa->frictionCombine : 0, pb ? pb->frictionCombine : 0);
}

btScalar CombinedRestitution(const btCollisionObject* a, const btCollisionObject* b) {
    const PhysicsObject* pa = ObjectOf(a);
    const PhysicsObject* pb = ObjectOf(b);
    return Combine(a->getRestitution(), b->getRestitution(), pa ? pa->bounceCombine : 0, pb ? pb->bounceCombine : 0);
}

// A ray callback that filters by the hit collider (layer, trigger, enabled) and
// keeps the nearest hit or all of them.
struct RayCollector : btCollisionWorld::RayResultCallback {
    int layerMask = kDefaultRaycastLayers;
    bool hitTriggers = true;
    bool all = false;
    struct Hit {
        Collider* collider;
        float fraction;
        Vector3 normal;
    };
    std::vector<Hit> hits;

    // Every object is a candidate: addSingleResult filters by collider.
    bool needsCollision(btBroadphaseProxy*) const override { return true; }

    // The return value tells Bullet how far along the ray to keep looking. Returning
    // m_closestHitFraction unchanged ignores a hit without shortening the ray, so a filtered
    // collider does not hide those behind it.
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
        const PhysicsObject* po = ObjectOf(r.m_collisionObject);
        if (!po) return m_closestHitFraction;
        // For a compound, Bullet reports shape part -1 and puts the child's index in
        // m_triangleIndex. For a triangle mesh that field is a real triangle number, so the
        // object's single collider, entry 0, is taken instead.
        const bool compoundChild = r.m_localShapeInfo && r.m_localShapeInfo->m_shapePart == -1;
        Collider* c = ColliderAt(*po, compoundChild ? r.m_localShapeInfo->m_triangleIndex : 0);
        if (!c || !IsLive(*c) || (c->isTrigger && !hitTriggers)) return m_closestHitFraction;
        // Masking with 31 keeps the shift within the bits of an int. Layer 3 gives bit 8, which
        // passes a mask of 8 and fails a mask of 4.
        if (!((1 << (c->sceneObject().layer & 31)) & layerMask)) return m_closestHitFraction;
        if (Rigidbody* rb = c->attachedRigidbody(); rb && !rb->detectCollisions) return m_closestHitFraction;
        // A normal given in the object's space is turned by the object's rotation, so stored
        // normals are in world space.
        const btVector3 n = normalInWorldSpace ? r.m_hitNormalLocal
                                               : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        const Hit hit{c, static_cast<float>(r.m_hitFraction), FromBt(n)};
        if (all) {
            // The closest fraction is left alone here, so farther colliders are still reported.
            hits.push_back(hit);
            return m_closestHitFraction;
        }
        // In nearest mode the list holds at most one hit, and returning its fraction cuts the ray
        // there.
        if (hits.empty() || hit.fraction < hits.front().fraction) hits.assign(1, hit);
        m_closestHitFraction = r.m_hitFraction;
        m_collisionObject = r.m_collisionObject;
        return r.m_hitFraction;
    }
};

}  // namespace

namespace physics_detail {

bool IsLive(const Collider& collider) {
    return collider.inPhysicsWorld() && !collider.IsDestroying() && collider.IsActiveAndEnabled();
}

void CallOnObject(SceneObject& object, const char* hook, const std::function<void(Component&)>& call) {
    // Index loop: a hook may add components.
    for (size_t i = 0; i < object.components().size(); ++i) {
        // The reference is to the component itself, not to its slot in the list, so it stays good
        // when a hook's additions make the list grow.
        Component& c = *object.components()[i];
        // Checked right before each call, because an earlier hook may have disabled or destroyed a
        // later component.
        if (c.IsDestroying() || !c.IsActiveAndEnabled()) continue;
        try {
            // Each call has its own try block, so a hook that throws a standard exception does not
            // keep the remaining components from being called.
            call(c);
        } catch (const std::exception& e) {
            LogError(std::string(hook) + " of " + c.name() + " (" + c.TypeName() + ") failed: " + e.what());
        }
    }
}

}  // namespace physics_detail

PhysicsWorld::Impl::Impl()
    : config(std::make_unique<btDefaultCollisionConfiguration>()),
      dispatcher(std::make_unique<btCollisionDispatcher>(config.get())),
      broadphase(std::make_unique<btDbvtBroadphase>()),
      solver(std::make_unique<btSequentialImpulseConstraintSolver>()),
      world(std::make_unique<btDiscreteDynamicsWorld>(dispatcher.get(), broadphase.get(), solver.get(), config.get())) {
    // These two callbacks are global to Bullet rather than part of this world, so they apply to
    // every Bullet world in the process.
    gCalculateCombinedFrictionCallback = &CombinedFriction;
    gCalculateCombinedRestitutionCallback = &CombinedRestitution;
    world->setGravity(btVector3(0, -9.81f, 0));
    // Bullet then refreshes bounding boxes only for active objects during a step; an inactive or
    // static object moved by code needs its box updated explicitly.
    world->setForceUpdateAllAabbs(false);
    // Surfaces meeting more slowly than this speed do not bounce, which lets objects come to rest.
    world->getSolverInfo().m_restitutionVelocityThreshold = 2;
}

PhysicsWorld::Impl::~Impl() {
    for (Joint* j : joints)
        if (j->state_->constraint) world->removeConstraint(j->state_->constraint.get());
    // Counting down keeps the remaining indices valid while each removal shortens the array.
    for (int i = world->getNumCollisionObjects() - 1; i >= 0; --i)
        world->removeCollisionObject(world->getCollisionObjectArray()[i]);
}

PhysicsWorld::PhysicsWorld() : impl_(std::make_unique<Impl>()) {
    World::Current().System<InputSystem>();  // input is taken before the pointer is read
    impl_->uiHitTest = [](Vector2 point) {
        // FindSystem is used so that a world without an event system simply has no UI in the way.
        const EventSystem* ui = World::Current().FindSystem<EventSystem>();
        return ui && ui->RaycastTop(point) != nullptr;
    };
}

void PhysicsWorld::BeginFrame() {
    const InputSystem& input = World::Current().System<InputSystem>();
    // A touch takes precedence over the pointer, and only the first one is followed. Began starts
    // a press, Moved and Stationary hold it, and other phases end it.
    const bool touching = input.touchScreenPresent() && !input.touches().empty();
    const Vector2 point = touching ? input.touches().front().position : input.pointerPosition();
    const TouchPhase phase = touching ? input.touches().front().phase : TouchPhase::Ended;
    const bool wentDown = touching ? phase == TouchPhase::Began : input.PointerWentDown(0);
    const bool held = touching ? phase == TouchPhase::Moved || phase == TouchPhase::Stationary : input.PointerHeld(0);
    // Hover comes before the press, so an object newly under the pointer gets OnMouseEnter before
    // OnMouseDown in the same frame.
    PointerAt(point);
    if (wentDown)
        impl_->press.Begin(PressAt(point), point);
    else if (held)
        impl_->press.Hold(point);
    else
        impl_->press.End();
}

PhysicsWorld::~PhysicsWorld() {
    // Components outliving the world keep no state that points into it.
    for (Joint* j : impl_->joints) j->state_.reset();
    impl_.reset();
}

PhysicsWorld& PhysicsWorld::Current() { return World::Current().System<PhysicsWorld>(); }

Vector3 PhysicsWorld::gravity() const { return FromBt(impl_->world->getGravity()); }

void PhysicsWorld::SetGravity(const Vector3& g) {
    if (g == gravity()) return;  // set every frame by some pages: no needless waking
    impl_->world->setGravity(ToBt(g));
    // Bullet does not move sleeping bodies, so without waking them a resting body would ignore the
    // new gravity.
    for (Rigidbody* rb : impl_->bodies) rb->state_->rigid().activate(true);
}

float PhysicsWorld::bounceThreshold() const { return impl_->world->getSolverInfo().m_restitutionVelocityThreshold; }

void PhysicsWorld::SetBounceThreshold(float speed) {
    // A negative speed is taken as 0.
    impl_->world->getSolverInfo().m_restitutionVelocityThreshold = std::max(speed, 0.0f);
}

int PhysicsWorld::colliderCount() const { return static_cast<int>(impl_->colliders.size()); }

// ---- registration --------------------------------------------------------------

void PhysicsWorld::Add(Collider& collider) {
    // A state_ that is set means already registered, so adding twice does nothing.
    if (collider.state_) return;
    collider.state_ = std::make_unique<ColliderState>();
    impl_->colliders.push_back(&collider);
    impl_->Attach(collider);
}

void PhysicsWorld::Remove(Collider& collider) {
    if (!collider.state_) return;
    // Detaching needs the collider's state, which owns the Bullet shape and any stand-alone
    // object, so the state is reset last.
    impl_->Detach(collider);
    auto& list = impl_->colliders;
    list.erase(std::remove(list.begin(), list.end(), &collider), list.end());
    collider.state_.reset();
}

void PhysicsWorld::Add(Rigidbody& body) {
    if (body.state_) return;
    body.state_ = std::make_unique<BodyState>();
    BodyState& b = *body.state_;
    const Transform& t = body.transform();
    const btTransform pose = ToBt(t.position(), t.rotation());
    b.motion = std::make_unique<btDefaultMotionState>(pose);
    // Bullet's body needs a shape from the start; this empty one serves until RebuildBodyShape
    // runs below.
    b.ownShape = std::make_unique<btEmptyShape>();
    btRigidBody::btRigidBodyConstructionInfo info(1, b.motion.get(), b.ownShape.get());
    b.object.object = std::make_unique<btRigidBody>(info);
    // Ray and surface callbacks find their way back through this pointer. It points into the
    // body's state_, so that state must live as long as the Bullet object is in use.
    b.object.object->setUserPointer(&b.object);
    b.object.rigidbody = &body;
    b.object.pose = t.localToWorldMatrix();
    impl_->bodies.push_back(&body);
    // Colliders below that now move with this body leave their old place.
    for (Collider* c : body.sceneObject().GetComponentsInChildren<Collider>(true))
        if (c->state_) {
            impl_->Detach(*c);
            impl_->Attach(*c);
        }
    impl_->RebuildBodyShape(body);
    // The inWorld test keeps the body from being added twice if rebuilding its shape has already
    // added it.
    if (!b.object.inWorld) impl_->AddObject(b.object, body.isKinematic ? kKinematic : kDynamic, body.detectCollisions);
    // The pending velocities are those saved by Remove, so a body that is removed and added again
    // carries on at the same speed.
    b.rigid().setLinearVelocity(ToBt(body.pendingVelocity_));
    b.rigid().setAngularVelocity(ToBt(body.pendingAngularVelocity_));
}

void PhysicsWorld::Remove(Rigidbody& body) {
    if (!body.state_) return;
    BodyState& b = *body.state_;
    // The velocities are read first, while the Bullet body still exists.
    body.pendingVelocity_ = FromBt(b.rigid().getLinearVelocity());
    body.pendingAngularVelocity_ = FromBt(b.rigid().getAngularVelocity());
    // Constraints refer to the Bullet body, so they go before it does.
    impl_->DropJoints(body);
    impl_->RemoveObject(b.object);
    auto& list = impl_->bodies;
    list.erase(std::remove(list.begin(), list.end(), &body), list.end());
    std::vector<Collider*> moving;
    for (Collider* c : impl_->colliders)
        if (c->state_->body == &body) moving.push_back(c);
    // Colliders are detached while the body's state still exists and attached again only once it
    // is gone, so that they settle without this body instead of returning to it.
    for (Collider* c : moving) impl_->Detach(*c);
    body.state_.reset();
    for (Collider* c : moving) impl_->Attach(*c);
}

void PhysicsWorld::Add(Joint& joint) {
    if (joint.state_) return;
    joint.state_ = std::make_unique<JointState>();
    impl_->joints.push_back(&joint);  // built at the next step, once its fields are set
}

void PhysicsWorld::Remove(Joint& joint) {
    if (!joint.state_) return;
    // The Bullet world keeps a bare pointer to the constraint, so it must be taken out before
    // resetting the state destroys it.
    if (joint.state_->constraint) impl_->world->removeConstraint(joint.state_->constraint.get());
    auto& list = impl_->joints;
    list.erase(std::remove(list.begin(), list.end(), &joint), list.end());
    joint.state_.reset();
}

// ---- the step ------------------------------------------------------------------

void PhysicsWorld::Sync() {
    // The loops walk copies and test state_ again, so an entry that deregisters during the sync is
    // skipped and does not upset the iteration.
    const std::vector<Collider*> colliders = impl_->colliders;
    for (Collider* c : colliders)
        if (c->state_ && c->state_->alone && !c->state_->body) impl_->SyncAlone(*c);
    const std::vector<Rigidbody*> bodies = impl_->bodies;
    for (Rigidbody* rb : bodies)
        if (rb->state_) impl_->SyncBody(*rb);
    // Colliders that stand alone but ride on a body come after the bodies, so they follow poses
    // already brought up to date. Joints come last, when both ends are in place.
    for (Collider* c : colliders)
        if (c->state_ && c->state_->alone && c->state_->body) impl_->SyncAlone(*c);
    for (Joint* j : impl_->joints) impl_->BuildJoint(*j);
    impl_->syncedFrame = Time::frameCount();
}

void PhysicsWorld::SyncBody(Rigidbody& body) {
    // Passes on the body's field values only; Sync uses the separate Impl::SyncBody. An
    // unregistered body is ignored.
    if (body.state_) impl_->SyncBodyFields(body);
}

void PhysicsWorld::FixedStep(float dt) {
    Sync();
    // With 0 as the maximum of substeps, Bullet takes one step of exactly dt and keeps no leftover
    // time or interpolated poses.
    impl_->world->stepSimulation(dt, 0, dt);
    for (Rigidbody* rb : impl_->bodies) impl_->WriteBack(*rb);
    // Colliders riding on a body are synced again after the write-back, since their bodies have
    // just moved.
    for (Collider* c : impl_->colliders)
        if (c->state_->alone && c->state_->body) impl_->SyncAlone(*c);
    impl_->CheckBrokenJoints();
    // Contact hooks run last, so they see the transforms as the step left them.
    impl_->DispatchContacts();
}

// ---- queries -------------------------------------------------------------------

namespace {

// Bullet wants a finite ray: clip an endless one at the far side of the world's box.
float ClipLength(btDiscreteDynamicsWorld& world, const Ray& ray, float maxDistance) {
    btVector3 lo, hi;
    world.getBroadphase()->getBroadphaseAabb(lo, hi);
    const Vector3 center = FromBt((lo + hi) * 0.5f);
    const float radius = FromBt(hi - lo).length() * 0.5f;
    const float reach = glm::length(center - ray.origin) + radius + 1.0f;
    // If the reach is not finite, maxDistance is kept, and Cast gives up when that is infinite
    // too.
    return std::isfinite(reach) ? std::min(maxDistance, reach) : maxDistance;
}

}  // namespace

std::vector<RaycastHit> PhysicsWorld::Cast(const Ray& ray, float maxDistance, int layerMask,
                                           QueryTriggerInteraction triggers, bool all) {
    std::vector<RaycastHit> result;
    // Written as a negated comparison so that NaN is rejected as well. A zero direction could not
    // be normalized.
    if (!(glm::length(ray.direction) > 0) || !(maxDistance > 0) || impl_->colliders.empty()) return result;
    // Only a frame's first sync is paid for here; further queries in that frame reuse the same
    // Bullet state.
    if (impl_->syncedFrame != Time::frameCount()) Sync();
    const Ray unit{ray.origin, glm::normalize(ray.direction)};
    const float length = ClipLength(*impl_->world, unit, maxDistance);
    if (!std::isfinite(length)) return result;
    RayCollector collector;
    collector.layerMask = layerMask;
    collector.hitTriggers = triggers == QueryTriggerInteraction::Collide ||
                            (triggers == QueryTriggerInteraction::UseGlobal && queriesHitTriggers);
    collector.all = all;
    impl_->world->rayTest(ToBt(unit.origin), ToBt(unit.GetPoint(length)), collector);
    for (const auto& h : collector.hits) {
        RaycastHit hit;
        hit.collider = h.collider;
        // The fraction is a share of the clipped length: 0.25 on a ray of 20 units is a distance
        // of 5.
        hit.distance = h.fraction * length;
        hit.point = unit.GetPoint(hit.distance);
        hit.normal = glm::length(h.normal) > 0 ? glm::normalize(h.normal) : h.normal;
        result.push_back(hit);
    }
    // Bullet reports hits in no particular order of distance, so they are sorted nearest first.
    std::sort(result.begin(), result.end(), [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
    return result;
}

std::vector<RaycastHit> PhysicsWorld::RaycastAll(const Ray& ray, float maxDistance, int layerMask,
                                                  QueryTriggerInteraction triggers) {
    return Cast(ray, maxDistance, layerMask, triggers, true);
}

std::optional<RaycastHit> PhysicsWorld::Raycast(const Ray& ray, float maxDistance, int layerMask,
                                                QueryTriggerInteraction triggers) {
    std::vector<RaycastHit> hits = Cast(ray, maxDistance, layerMask, triggers, false);
    // With all set to false the collector keeps one hit, so the front entry is the nearest.
    if (hits.empty()) return std::nullopt;
    return hits.front();
}

// ---- pointer -------------------------------------------------------------------

void PhysicsWorld::SetScreenUiHitTest(std::function<bool(Vector2)> test) { impl_->uiHitTest = std::move(test); }

std::optional<Ray> PhysicsWorld::ScreenPointToRay(Vector2 screenPoint) {
    const Camera* camera = Camera::main();
    // Without a main camera there is no ray, so presses and hovering find nothing.
    if (!camera) return std::nullopt;
    return camera->ScreenPointToRay(Vector3(screenPoint, 0));
}

// This is more than a query: a hit also calls OnMouseDown on the object.
bool PhysicsWorld::TapAt(Vector2 screenPoint) { return PressAt(screenPoint) != nullptr; }

Collider* PhysicsWorld::PressAt(Vector2 screenPoint) {
    // UI under the point takes the press, and the colliders behind it are not tested.
    if (impl_->uiHitTest && impl_->uiHitTest(screenPoint)) return nullptr;
    const std::optional<Ray> ray = ScreenPointToRay(screenPoint);
    if (!ray) return nullptr;
    const std::optional<RaycastHit> hit = Raycast(*ray);
    if (!hit) return nullptr;
    CallOnObject(hit->sceneObject(), "OnMouseDown", [](Component& c) { c.OnMouseDown(); });
    return hit->collider;
}

void PhysicsWorld::PointerAt(std::optional<Vector2> screenPoint) {
    Collider* over = nullptr;
    if (screenPoint && !(impl_->uiHitTest && impl_->uiHitTest(*screenPoint)))
        if (const std::optional<Ray> ray = ScreenPointToRay(*screenPoint))
            if (const std::optional<RaycastHit> hit = Raycast(*ray)) over = hit->collider;
    // A hovered collider that has since been destroyed reads as null here, so it gets no
    // OnMouseExit.
    Collider* before = impl_->hovered.alive();
    if (over == before) return;
    // Stored before the hooks run, so a hook that leads back here compares against the new
    // collider. The comparison is by collider: moving between two colliders of one object gives
    // that object an exit followed by an enter.
    impl_->hovered = over;
    if (before) CallOnObject(before->sceneObject(), "OnMouseExit", [](Component& c) { c.OnMouseExit(); });
    if (over) CallOnObject(over->sceneObject(), "OnMouseEnter", [](Component& c) { c.OnMouseEnter(); });
}

}  // namespace engine
