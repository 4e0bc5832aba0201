#pragma once
// A centrifuge separating blood: a tap on the test tube closes the cover, spins
// the chamber while the timer counts down, opens it on the three layers (plasma,
// white cells, red cells) and unfolds their labels; the next press folds them
// and brings a fresh tube of whole blood.
#include <array>
#include <memory>

#include "lessons/common/ObjectSwitch.h"
#include "lessons/common/TapScripts.h"
#include "platform/engine/FrameTask.h"
#include "platform/engine/TypeBuilder.h"
#include "platform/engine/animation/Animator.h"
#include "platform/engine/render/Material.h"

class CentrifugeScript final : public PointerTapScript {
public:
    engine::Ref<engine::Animator> anim;
    ObjectRef testTube;
    ObjectRef chamber;
    /// The countdown label.
    ObjectRef timer;
    ObjectRef wholeBlood;
    ObjectRef plasmaLayer;
    ObjectRef whiteCellLayer;
    ObjectRef redCellLayer;
    std::shared_ptr<engine::Material> wholeBloodMaterial;
    std::shared_ptr<engine::Material> plasmaMaterial;
    std::shared_ptr<engine::Material> whiteCellMaterial;
    std::shared_ptr<engine::Material> redCellMaterial;
    engine::Color wholeBloodColor{0.55f, 0, 0, 1};
    engine::Color plasmaColor{1, 0.85f, 0.3f, 1};
    engine::Color whiteCellColor{0.95f, 0.95f, 0.95f, 1};
    engine::Color redCellColor{0.7f, 0, 0, 1};

    void Start() override;
    static void Describe(engine::TypeBuilder<CentrifugeScript>& t) {
        PAGELUME_FIELDS(t, anim, testTube, chamber, timer, wholeBlood, plasmaLayer, whiteCellLayer, redCellLayer,
                        wholeBloodMaterial, plasmaMaterial, whiteCellMaterial, redCellMaterial, wholeBloodColor,
                        plasmaColor, whiteCellColor, redCellColor);
    }

protected:
    void OnTapped(engine::SceneObject& hit) override;

private:
    engine::FrameTask Separate();
    engine::FrameTask Spin();
    /// Sets the cover's trigger and waits until its animation has played.
    engine::FrameTask MoveCover(std::string trigger);
    void SetTubeCollider(bool enabled);
    /// The labels under the plasma, white-cell and red-cell layers, in that order.
    std::array<ObjectRef, 3> layerLabels_;
    bool running_ = false;
};
