#pragma once
// The earth's layers: any hit plays the layers' particle effects; the split and
// combine hitboxes open and close the model.
#include <vector>

#include "lessons/common/ObjectSwitch.h"
#include "lessons/common/TapScripts.h"
#include "platform/engine/TypeBuilder.h"
#include "platform/engine/animation/Animator.h"

class AREarthLayerController final : public TouchRayScript {
public:
    engine::Ref<engine::Animator> anim;
    std::vector<ObjectRef> pclList;

    static void Describe(engine::TypeBuilder<AREarthLayerController>& t) { PAGELUME_FIELDS(t, anim, pclList); }

protected:
    void OnTapped(engine::SceneObject& hit) override;
};
