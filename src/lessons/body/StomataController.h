#pragma once
// A leaf's stomata: a tap on the leaf while it rests opens them and the
// carbon-dioxide particles stream in; the next press anywhere turns them into
// oxygen, and three seconds later the stomata close and the oxygen goes.
#include "lessons/common/ObjectSwitch.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/FrameTask.h"
#include "platform/engine/TypeBuilder.h"
#include "platform/engine/animation/Animator.h"

class StomataController final : public engine::Behaviour {
public:
    engine::Ref<engine::Animator> anim;
    ObjectRef carbonDioxideParticles;
    ObjectRef oxygenParticles;

    void Start() override;
    void OnMouseDown() override;
    static void Describe(engine::TypeBuilder<StomataController>& t) {
        PAGELUME_FIELDS(t, anim, carbonDioxideParticles, oxygenParticles);
    }

private:
    engine::FrameTask Breathe();
};
