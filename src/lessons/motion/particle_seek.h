#pragma once
// Draws its particle effect's particles toward a target: every frame each
// particle's velocity gains normalize(target − particle) × force × frame time.
#include "platform/engine/Behaviour.h"
#include "platform/engine/Ref.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/TypeBuilder.h"

class particle_seek final : public engine::Behaviour {
public:
    engine::Ref<engine::SceneObject> target;
    float force = 10;

    void Update() override;
    static void Describe(engine::TypeBuilder<particle_seek>& t) { PAGELUME_FIELDS(t, target, force); }
};
