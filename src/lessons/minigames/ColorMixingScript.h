#pragma once
// Mixing colours of light: tapping a colour plays its ray and tints the mix; a
// second, different colour plays its ray too and names the mix ("Purple",
// "Orange", "Green"). A tap after two colours clears the mix and starts over with
// the tapped colour. One mixing step runs at a time.
#include <string>

#include "lessons/common/ObjectSwitch.h"
#include "lessons/common/TapScripts.h"
#include "platform/engine/FrameTask.h"
#include "platform/engine/TypeBuilder.h"
#include "platform/engine/particles/ParticleSystem.h"

class ColorMixingScript final : public PointerTapScript {
public:
    engine::Ref<engine::ParticleSystem> mixSphere, redRay, blueRay, yellowRay;
    /// The label naming the mix.
    ObjectRef colorName;
    std::string firstColor, secondColor, currentColorName;
    bool isMixingStarted = false;

    void Start() override;
    static void Describe(engine::TypeBuilder<ColorMixingScript>& t) {
        PAGELUME_FIELDS(t, mixSphere, colorName, redRay, blueRay, yellowRay);
    }

protected:
    void OnTapped(engine::SceneObject& hit) override;

private:
    engine::FrameTask Mix(std::string colour);
    void ClearMix();
    void Identify();
    engine::ParticleSystem* RayOf(const std::string& colour) const;
};
