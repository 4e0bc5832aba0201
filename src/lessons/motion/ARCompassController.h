#pragma once
// A compass on the page: every frame its pin points along the level direction
// from the camera to the compass (level with the page), away from the viewer.
#include "platform/engine/Behaviour.h"
#include "platform/engine/Ref.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/TypeBuilder.h"

class ARCompassController final : public engine::Behaviour {
public:
    engine::Ref<engine::SceneObject> pin;

    void Update() override;
    static void Describe(engine::TypeBuilder<ARCompassController>& t) { PAGELUME_FIELDS(t, pin); }
};
