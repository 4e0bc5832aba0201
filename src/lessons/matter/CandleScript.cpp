/*
 * Melts a candle by raising its model's blend shape weights in a frame task. Start finds the tip
 * vertex and copies the effects; SetIsMelting then starts or stops Melt. Progress lives in part_
 * and in the weights on the renderer, not in the task, so a stopped melt can resume. Tip gives
 * Melt and PutOut the place for flame and smoke.
 */
#include "lessons/matter/CandleScript.h"

#include <algorithm>

#include "platform/engine/Template.h"
#include "platform/engine/Transform.h"
#include "platform/engine/particles/ParticleSystem.h"
#include "platform/engine/physics/CapsuleCollider.h"
#include "platform/engine/render/SkinnedMeshRenderer.h"

using namespace engine;

namespace {

ObjectRef CopyUnder(const ObjectRef& effect, Transform& parent) {
    return effect ? ObjectRef(Instantiate(*effect, &parent)) : ObjectRef();
}

ParticleSystem* EffectOf(const ObjectRef& object) { return object ? object->GetComponent<ParticleSystem>() : nullptr; }

}  // namespace

void CandleScript::Start() {
    skin_ = sceneObject().GetComponentInChildren<SkinnedMeshRenderer>(true);
    if (skin_ && skin_->sharedMesh) {
        const std::vector<Vector3>& vertices = skin_->sharedMesh->vertices;
        const auto highest = std::max_element(vertices.begin(), vertices.end(),
                                              [](const Vector3& a, const Vector3& b) { return a.y < b.y; });
        // The index is remembered rather than the position, because the same vertex is looked up
        // later in the deformed mesh. A mesh without vertices leaves 0, which Tip's range check
        // catches.
        tipVertex_ = highest == vertices.end() ? 0 : static_cast<std::size_t>(highest - vertices.begin());
    }
    flame_ = CopyUnder(flame, transform());
    smoke_ = CopyUnder(smoke, transform());
}

void CandleScript::SetIsMelting(bool melting) {
    // A repeated request changes nothing; without this test a second true would start another Melt
    // beside the running one.
    if (melting == melting_) return;
    melting_ = melting;
    if (melting && !finished_) {
        melt_ = StartTask(Melt());
        return;
    }
    StopTask(melt_);
    PutOut();
}

FrameTask CandleScript::Melt() {
    if (ParticleSystem* fire = EffectOf(flame_)) fire->Play();
    const int parts = skin_ && skin_->sharedMesh ? static_cast<int>(skin_->sharedMesh->blendShapes.size()) : 0;
    for (; part_ < parts; ++part_) {
        // The weight is read back from the renderer, so a part stopped at 40 goes on from 40. A
        // whole part takes 200 frames at 0.5 each.
        for (float weight = skin_->GetBlendShapeWeight(part_); weight < 100;) {
            weight = std::min(100.0f, weight + 0.5f);
            skin_->SetBlendShapeWeight(part_, weight);
            // The tip sinks as the weight rises, so the flame is placed anew after every step.
            if (flame_) flame_->transform().SetPosition(Tip());
            co_await NextFrame();
        }
    }
    PutOut();
    finished_ = true;
    melting_ = false;
    if (auto* collider = sceneObject().GetComponent<CapsuleCollider>()) Destroy(collider);
}

void CandleScript::PutOut() {
    if (smoke_) {
        // The smoke is moved before it plays, since the tip may have sunk since the last puff.
        smoke_->transform().SetPosition(Tip());
        if (ParticleSystem* puff = EffectOf(smoke_)) puff->Play();
    }
    if (ParticleSystem* fire = EffectOf(flame_)) fire->Stop();
}

Vector3 CandleScript::Tip() {
    if (!skin_ || !skin_->sharedMesh) return transform().position();
    // The shared mesh holds the undeformed shape; baking applies the current weights, and the
    // chosen vertex is then taken from local to world space.
    skin_->BakeMesh(deformed_);
    if (tipVertex_ >= deformed_.vertices.size()) return skin_->transform().position();
    return skin_->transform().TransformPoint(deformed_.vertices[tipVertex_]);
}
