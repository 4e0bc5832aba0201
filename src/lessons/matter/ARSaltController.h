#pragma once
// Salt water: a tap lights the fire or puts it out; as the water evaporates its
// surface sinks and the salt left behind shows (its alpha follows the level).
#include <memory>

#include "lessons/common/HeatToggleScript.h"
#include "platform/engine/TypeBuilder.h"
#include "platform/engine/render/Material.h"

class ARSaltController final : public EvaporatingWater {
public:
    std::shared_ptr<engine::Material> saltMaterial;

    void Awake() override {
        EvaporatingWater::Awake();
        if (saltMaterial) saltColor_ = saltMaterial->color();
    }
    static void Describe(engine::TypeBuilder<ARSaltController>& t) {
        PAGELUME_FIELDS(t, anim, waterSurface, evapDelay, evapSpeed, saltMaterial);
    }

protected:
    void LevelChanged() override {
        if (!saltMaterial) return;
        engine::Color salt = saltColor_;
        salt.a = level;
        saltMaterial->SetColor(salt);
    }

private:
    engine::Color saltColor_;
};
