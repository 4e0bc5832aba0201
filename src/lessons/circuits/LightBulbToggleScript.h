#pragma once
// A light bulb: any tap on the page's colliders switches it; on shows LightOnMat
// on its head and the glow, off puts the head's own material back and hides the glow.
#include <memory>

#include "lessons/common/ObjectSwitch.h"
#include "lessons/common/TapScripts.h"
#include "platform/engine/TypeBuilder.h"
#include "platform/engine/render/Material.h"

class LightBulbToggleScript final : public TouchRayScript {
public:
    /// The bulb's head, whose renderer shows the on or off material.
    ObjectRef head;
    ObjectRef glow;
    std::shared_ptr<engine::Material> LightOnMat;
    bool isOn = false;

    void Start() override;
    static void Describe(engine::TypeBuilder<LightBulbToggleScript>& t) {
        PAGELUME_FIELDS(t, head, glow, LightOnMat, isOn);
    }

protected:
    void OnTapped(engine::SceneObject& hit) override;

private:
    std::shared_ptr<engine::Material> offMat_;
};
