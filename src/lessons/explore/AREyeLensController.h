#pragma once
// The eye and its corrective lens: ToggleObjDistance switches a near and a far
// object (nearsighted and farsighted vision), ToggleLens puts the fitting lens on
// or takes it off. A lens slides into place while the corrected view fills in, and
// the corrected view lines and focus point show at the transition's half.
#include <vector>

#include "lessons/common/ObjectSwitch.h"
#include "lessons/common/TransitionTimer.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/TypeBuilder.h"
#include "platform/engine/render/Camera.h"

class AREyeLensController final : public engine::Behaviour, public TransitionTimer {
public:
    /// The near (0) and far (1) house models, and the lens models for each (0, 1).
    std::vector<ObjectRef> houseModels, lensModels;
    /// The view images: 0 and 1 for the near object, 2 and 3 for the far one.
    std::vector<ObjectRef> viewImages;
    /// The two button labels.
    ObjectRef txtDistance, txtLens;
    /// The view lines and focus point, and the eye model that faces the viewer.
    ObjectRef viewLines, focusPoint, eyeModel;

    bool isNear = true, hasLens = false;
    engine::Camera* mainCam = nullptr;

    void ToggleObjDistance();
    void ToggleLens();
    /// A near object and no lens.
    void Awake() override;
    void Update() override;
    static void Describe(engine::TypeBuilder<AREyeLensController>& t) {
        PAGELUME_FIELDS(t, houseModels, lensModels, viewImages, txtDistance, txtLens, viewLines, focusPoint, eyeModel,
                        fTransitionTime);
        PAGELUME_OPERATIONS(t, ToggleObjDistance, ToggleLens);
    }

private:
    void ShowState();
    /// The lens and the corrected view as far as the transition has run.
    void ShowLensStep();
    /// The lens model in use (0 near, 1 far).
    std::size_t LensIndex() const { return isNear ? 0 : 1; }
    /// The view image the lens corrects: the second of the pair shown.
    engine::SceneObject* CorrectedView() const;
};
