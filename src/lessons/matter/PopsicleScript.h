#pragma once
// Freezing juice: a tap on the page puts the juice in the fridge ("CloseRef"),
// chills it until the popsicle is solid, opens the fridge ("OpenRef") and waits
// for the next press; then a new glass of juice comes ("NewPopsicle"): the
// popsicle shrinks away and a liquid one grows back ("BackToIdle").
#include <memory>

#include "lessons/common/ObjectSwitch.h"
#include "lessons/common/TapScripts.h"
#include "platform/engine/FrameTask.h"
#include "platform/engine/TypeBuilder.h"
#include "platform/engine/animation/Animator.h"
#include "platform/engine/render/Material.h"

class PopsicleScript final : public PointerTapScript {
public:
    engine::Ref<engine::Animator> anim;
    std::shared_ptr<engine::Material> popsicleMaterial;
    ObjectRef chillEffect;
    /// The popsicle group, at a uniform scale of 2.5.
    ObjectRef popsicleGroup;
    bool isFreezing = false;

    void Start() override;
    static void Describe(engine::TypeBuilder<PopsicleScript>& t) {
        PAGELUME_FIELDS(t, anim, popsicleMaterial, chillEffect, popsicleGroup);
    }

protected:
    void OnTapped(engine::SceneObject&) override;

private:
    engine::FrameTask Freeze();
    engine::FrameTask ScaleGroup(float rate, float until);
    engine::Color liquidColor_;
};
