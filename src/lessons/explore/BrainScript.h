#pragma once
// The brain's lobes: a tap on the trigger cover removes it and shows every lobe; a
// tap on a lobe selects it (its material stands out, the others are plain), names
// it on the panel and plays the clip of its name on the main channel.
#include <memory>
#include <vector>

#include "lessons/common/ObjectSwitch.h"
#include "lessons/common/TapScripts.h"
#include "platform/engine/TypeBuilder.h"
#include "platform/engine/render/Material.h"

class BrainScript final : public TouchRayScript {
public:
    std::vector<ObjectRef> lobes;
    /// The panel label naming the selected lobe.
    ObjectRef lobePanel;
    std::shared_ptr<engine::Material> selectedLobeMat, unselectedLobeMat;

    static void Describe(engine::TypeBuilder<BrainScript>& t) {
        PAGELUME_FIELDS(t, lobes, lobePanel, selectedLobeMat, unselectedLobeMat);
    }

protected:
    void OnTapped(engine::SceneObject& hit) override;
    /// Rays go from the main camera.
    const engine::Camera* RayCamera() const override { return engine::Camera::main(); }
};
