/*
 * Awake collects the bodies and colliders below this object and freezes them before Start launches
 * the waiting task. That task sits out the delay, waits for the placing animation where one
 * applies, and then releases everything through the same SetAwake.
 */
#include "toolkit/DelayRigidsAndColliders.h"

#include "ar/PrefabUnloader.h"
#include "core/GameManager.h"
#include "platform/engine/SceneObject.h"

void DelayRigidsAndColliders::Describe(engine::TypeBuilder<DelayRigidsAndColliders>& t) {
    t.Field("enabled", &DelayRigidsAndColliders::enabled);
    PAGELUME_FIELDS(t, baseDelayTime);
}

void DelayRigidsAndColliders::Awake() {
    for (engine::Rigidbody* body : sceneObject().GetComponentsInChildren<engine::Rigidbody>(true)) {
        rigids.emplace_back(body);
        // The constraints are saved before SetAwake overwrites them, at the same index as their
        // body in rigids.
        constraints.push_back(body->constraints);
    }
    for (engine::Collider* collider : sceneObject().GetComponentsInChildren<engine::Collider>(true))
        colliders.emplace_back(collider);
    SetAwake(false);
}

void DelayRigidsAndColliders::Start() { StartTask(WakeWhenPlaced()); }

engine::FrameTask DelayRigidsAndColliders::WakeWhenPlaced() {
    // The delay is a minimum: the animation is checked only after it has run out.
    co_await engine::RealSeconds(baseDelayTime);
    // Only an experience root placed by the app grows in; copies placed without a
    // root (the sample book) and experiences opened on their own never do.
    if (sceneObject().GetComponentInParent<PrefabUnloader>() && GameManager::Instance())
        co_await engine::Until([] { return PrefabUnloader::animationDone; });
    SetAwake(true);
}

void DelayRigidsAndColliders::SetAwake(bool awake) {
    for (std::size_t i = 0; i < rigids.size(); ++i) {
        engine::Rigidbody* body = rigids[i].get();
        // A body destroyed meanwhile is skipped but keeps its slot, so the indices still match.
        if (!body) continue;
        body->detectCollisions = awake;
        body->constraints = awake ? constraints[i] : engine::RigidbodyConstraints::FreezeAll;
    }
    for (const auto& collider : colliders)
        if (collider) collider->SetEnabled(awake);
}
