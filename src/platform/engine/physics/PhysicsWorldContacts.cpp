// Contacts and triggers: the touching pairs of each physics step, compared with
// the previous step's, become begin, stay and end hooks on both sides.
#include <functional>

#include "platform/engine/SceneObject.h"
#include "platform/engine/physics/Collider.h"
#include "platform/engine/physics/PhysicsInternals.h"
#include "platform/engine/physics/Rigidbody.h"

namespace engine {

using namespace physics_detail;

namespace {

// Points this far apart still count as touching (Bullet keeps near points too).
constexpr float kTouching = 1e-3f;

// Gives the same key in either order, with the smaller id in the upper half: ids 5 and 3 both ways
// yield (3 << 32) ^ 5. Keys are distinct as long as ids fit in 32 bits.
std::uint64_t PairKey(const Collider& a, const Collider& b) {
    const std::uint64_t x = a.InstanceId(), y = b.InstanceId();
    return x < y ? (x << 32) ^ y : (y << 32) ^ x;
}

// The objects whose components hear about a collider: its own, and its rigid
// body's when that sits higher up.
std::vector<SceneObject*> Receivers(const Collider& c) {
    std::vector<SceneObject*> objects{&c.sceneObject()};
    if (const Rigidbody* rb = c.attachedRigidbody(); rb && &rb->sceneObject() != &c.sceneObject())
        objects.push_back(&rb->sceneObject());
    return objects;
}

// Tells the contact from one side. The relative velocity is the other's minus one's own: if A
// falls at (0, -5, 0) onto a resting B, A sees (0, 5, 0) and B sees (0, -5, 0). Stored normals
// point towards A, so B gets them reversed. Both colliders must be alive.
Collision CollisionFor(const ContactRecord& record, bool sideA) {
    Collider& self = sideA ? *record.a.get() : *record.b.get();
    Collider& other = sideA ? *record.b.get() : *record.a.get();
    Collision collision;
    collision.collider = &other;
    collision.rigidbody = other.attachedRigidbody();
    collision.relativeVelocity = sideA ? record.velocityB - record.velocityA : record.velocityA - record.velocityB;
    for (ContactPoint p : record.points) {
        if (!sideA) p.normal = -p.normal;
        p.thisCollider = &self;
        p.otherCollider = &other;
        collision.contacts.push_back(p);
    }
    return collision;
}

enum class Phase { Enter, Stay, Exit };

void Deliver(const ContactRecord& record, Phase phase) {
    for (bool sideA : {true, false}) {
        Collider* self = sideA ? record.a.alive() : record.b.alive();
        Collider* other = sideA ? record.b.alive() : record.a.alive();
        // Checked again for the second side, because a hook on the first may have destroyed either
        // collider; the rest of the delivery is then dropped.
        if (!self || !other) return;
        if (record.trigger) {
            for (SceneObject* o : Receivers(*self))
                CallOnObject(*o, "trigger hook", [&](Component& c) {
                    if (phase == Phase::Enter) c.OnTriggerEnter(*other);
                    else if (phase == Phase::Stay) c.OnTriggerStay(*other);
                    else c.OnTriggerExit(*other);
                });
            continue;
        }
        const Collision collision = CollisionFor(record, sideA);
        for (SceneObject* o : Receivers(*self))
            CallOnObject(*o, "collision hook", [&](Component& c) {
                if (phase == Phase::Enter) c.OnCollisionEnter(collision);
                else if (phase == Phase::Stay) c.OnCollisionStay(collision);
                else c.OnCollisionExit(collision);
            });
    }
}

}  // namespace

// The velocity SyncBody saved ahead of the step, or zero for a collider without a registered body.
Vector3 PhysicsWorld::Impl::VelocityBefore(const Collider& c) {
    const Rigidbody* rb = c.attachedRigidbody();
    return rb && rb->state_ ? rb->state_->velocityBefore : Vector3(0);
}

// Turns Bullet's manifolds into one record per pair of colliders. Bodies made of several colliders
// share a manifold, so the pair is worked out for each point, and points from different manifolds
// may land in one record.
void PhysicsWorld::Impl::GatherContacts(std::unordered_map<std::uint64_t, ContactRecord>& out) const {
    const int count = dispatcher->getNumManifolds();
    for (int i = 0; i < count; ++i) {
        const btPersistentManifold* m = dispatcher->getManifoldByIndexInternal(i);
        const PhysicsObject* oa = ObjectOf(m->getBody0());
        const PhysicsObject* ob = ObjectOf(m->getBody1());
        if (!oa || !ob) continue;
        for (int k = 0; k < m->getNumContacts(); ++k) {
            const btManifoldPoint& pt = m->getContactPoint(k);
            // The distance is negative when the shapes overlap; a gap of 0.0005 still counts, one
            // of 0.002 does not.
            if (pt.getDistance() > kTouching) continue;
            Collider* a = ColliderAt(*oa, pt.m_index0);
            Collider* b = ColliderAt(*ob, pt.m_index1);
            if (!a || !b || a == b || !IsLive(*a) || !IsLive(*b)) continue;
            // Parts of one body do not report each other, such as a trigger and a solid on the
            // same body. Two colliders without a body pass this test.
            if (a->attachedRigidbody() && a->attachedRigidbody() == b->attachedRigidbody()) continue;
            ContactRecord& record = out[PairKey(*a, *b)];
            // A record without a first collider was just created by the lookup, so this point
            // decides which one is side A.
            if (!record.a) {
                record.a = a;
                record.b = b;
                record.trigger = a->isTrigger || b->isTrigger;
                record.velocityA = VelocityBefore(*a);
                record.velocityB = VelocityBefore(*b);
            }
            // A trigger pair needs only its record to exist; its hooks receive no points.
            if (record.trigger) continue;
            ContactPoint p;
            p.point = FromBt((pt.getPositionWorldOnA() + pt.getPositionWorldOnB()) * 0.5f);
            p.normal = FromBt(pt.m_normalWorldOnB);
            // A later manifold may list the pair the other way round, and the flip keeps normals
            // pointing towards the record's side A.
            if (record.a.get() != a) p.normal = -p.normal;
            p.separation = pt.getDistance();
            record.points.push_back(p);
        }
    }
}

// If pairs 1 and 2 touched in the last step and 2 and 3 touch now, 1 gets Exit, 2 Stay and 3
// Enter, with exits going first. An Exit carries the points of the last step in which the pair
// touched.
void PhysicsWorld::Impl::DispatchContacts() {
    std::unordered_map<std::uint64_t, ContactRecord> now;
    GatherContacts(now);
    std::vector<const ContactRecord*> ended;
    for (const auto& [key, record] : contacts)
        if (!now.count(key)) ended.push_back(&record);
    std::unordered_map<std::uint64_t, ContactRecord> previous;
    // Swapping maps leaves their elements in place, so the pointers in `ended` stay valid as long
    // as `previous` lives.
    previous.swap(contacts);
    contacts = std::move(now);
    // Hooks may disable or destroy colliders: each side is checked before delivery.
    for (const ContactRecord* record : ended) Deliver(*record, Phase::Exit);
    for (const auto& [key, record] : contacts) Deliver(record, previous.count(key) ? Phase::Stay : Phase::Enter);
}

}  // namespace engine
