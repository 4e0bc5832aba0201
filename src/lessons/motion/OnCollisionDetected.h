#pragma once
// Reacts to a body striking this object: when something with a rigid body
// collides, onCollisionDetected is raised. Its content-bound calls name the
// handlers below, which act on the body of the collision being reported (the
// other body) and on the bodies, effects and sounds next to it (under its parent).
#include <optional>

#include "platform/engine/Behaviour.h"
#include "platform/engine/CallbackList.h"
#include "platform/engine/Ref.h"
#include "platform/engine/TypeBuilder.h"
#include "platform/engine/physics/Rigidbody.h"

class OnCollisionDetected final : public engine::Behaviour {
public:
    engine::CallbackList<> onCollisionDetected;

    void OnCollisionEnter(const engine::Collision& collision) override;

    // Handlers.
    /// The other body starts to fall and be pushed.
    void MakeNonKinematic();
    /// The other body may move and turn freely.
    void RemoveConstraints();
    /// The other body may neither move nor turn.
    void FreezeConstraints();
    /// Every body under the other body's parent takes its constraints.
    void CopyConstraintsToSiblings();
    /// Every body under the other body's parent is thrown from the first contact
    /// point (force 3, radius the other body's world scale x).
    void ExplodeSiblings();
    /// Every particle effect under the other body's parent plays.
    void PlaySiblingParticles();
    /// Every audio source under the other body's parent that is not playing plays.
    void PlaySiblingAudio();

    static void Describe(engine::TypeBuilder<OnCollisionDetected>& t) {
        PAGELUME_FIELDS(t, onCollisionDetected);
        PAGELUME_OPERATIONS(t, MakeNonKinematic, RemoveConstraints, FreezeConstraints, CopyConstraintsToSiblings,
                            ExplodeSiblings, PlaySiblingParticles, PlaySiblingAudio);
    }

private:
    /// The object whose subtree holds the other body's neighbours.
    engine::SceneObject* Neighbourhood() const;
    engine::Ref<engine::Rigidbody> other_;
    engine::Vector3 contactPoint_{0};
};
