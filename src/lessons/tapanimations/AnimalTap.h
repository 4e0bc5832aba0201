#pragma once
// An animal whose card shows and hides when the animal itself is tapped.
#include "lessons/common/ObjectSwitch.h"
#include "lessons/common/TapScripts.h"
#include "platform/engine/TypeBuilder.h"

class AnimalTap final : public TouchRayScript {
public:
    ObjectRef canvasObj;

    static void Describe(engine::TypeBuilder<AnimalTap>& t) { PAGELUME_FIELDS(t, canvasObj); }

protected:
    const engine::Camera* RayCamera() const override { return engine::Camera::main(); }
    void OnTapped(engine::SceneObject& hit) override {
        if (hit.name == name()) ObjectSwitch::SetShown(canvasObj, !ObjectSwitch::Shown(canvasObj));
    }
};
