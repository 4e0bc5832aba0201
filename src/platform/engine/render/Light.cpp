/*
 * Adds an enabled light to the current world's RenderSystem, removes it when disabled, and packs
 * its fields and transform into LightData.
 */
#include "platform/engine/render/Light.h"

#include "platform/engine/World.h"
#include "platform/engine/render/RenderSystem.h"

namespace engine {

void Light::Describe(TypeBuilder<Light>& t) {
    t.Field("enabled", &Light::enabled);
    PAGELUME_FIELDS(t, type, color, intensity, range, shadows, shadowStrength);
}

LightData Light::Data() const {
    LightData d;
    d.directional = type == LightType::Directional;
    d.position = transform().position();
    d.direction = transform().forward();
    // Intensity is folded into the colour, so red 0.5 at intensity 2 becomes 1; alpha stays 1.
    d.color = {color.r * intensity, color.g * intensity, color.b * intensity, 1};
    d.range = range;
    return d;
}

void Light::OnEnable() { World::Current().System<RenderSystem>().Add(this); }
void Light::OnDisable() {
    if (auto* system = World::Current().FindSystem<RenderSystem>()) system->Remove(this);
}

}  // namespace engine
