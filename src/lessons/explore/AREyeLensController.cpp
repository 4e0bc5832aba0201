/*
 * Draws the whole eye scene from two flags, isNear and hasLens. Awake and the two toggles change
 * the flags and call ShowState, which sets the models, texts and images and, with a lens on,
 * restarts the inherited timer. Update then runs that timer, moving the lens and filling the
 * corrected view until it is idle.
 */
#include "lessons/explore/AREyeLensController.h"

#include "lessons/common/Billboard.h"
#include "lessons/common/LessonLabel.h"
#include "lessons/common/LessonTap.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/engine/ui/Image.h"

namespace {

const engine::Vector3 kLensAway(0, 0.4f, 0);

void SetFill(engine::SceneObject* image, float amount) {
    if (auto* picture = image ? image->GetComponent<engine::Image>() : nullptr) picture->fillAmount = amount;
}

}  // namespace

void AREyeLensController::Awake() {
    mainCam = LessonTap::FirstCamera();
    isNear = true;
    hasLens = false;
    ShowState();
}

void AREyeLensController::ToggleObjDistance() {
    isNear = !isNear;
    ShowState();
}

void AREyeLensController::ToggleLens() {
    hasLens = !hasLens;
    ShowState();
}

engine::SceneObject* AREyeLensController::CorrectedView() const {
    const std::size_t second = isNear ? 1 : 3;
    return second < viewImages.size() ? viewImages[second].get() : nullptr;
}

void AREyeLensController::ShowState() {
    ObjectSwitch::ShowOnly(houseModels, isNear ? 0 : 1);
    LessonLabel::SetText(txtDistance.get(), isNear ? "Vision Problem\n<color=blue><b>NEARSIGHTED</b></color>"
                                                   : "Vision Problem\n<color=blue><b>FARSIGHTED</b></color>");
    // Compares two truth values: near shows images 0 and 1 and hides the rest, far shows those
    // from 2 on.
    for (std::size_t i = 0; i < viewImages.size(); ++i) ObjectSwitch::SetShown(viewImages[i], (i < 2) == isNear);
    if (!hasLens) {
        LessonLabel::SetText(txtLens.get(), "Corrective Lens\n<color=red><b>NONE</b></color>");
        ObjectSwitch::SetShown(lensModels, false);
        ObjectSwitch::SetShown({viewLines, focusPoint}, true);
        SetFill(CorrectedView(), 0);
        Finish();
        return;
    }
    LessonLabel::SetText(txtLens.get(), isNear ? "Corrective Lens\n<color=green><b>CONVEX LENS</b></color>"
                                               : "Corrective Lens\n<color=green><b>CONCAVE LENS</b></color>");
    ObjectSwitch::ShowOnly(lensModels, LensIndex());
    ObjectSwitch::SetShown({viewLines, focusPoint}, false);
    Restart();
    // Applies the step at factor 0 at once, so the lens starts from its away position and the view
    // empty without waiting for the next Update.
    ShowLensStep();
}

void AREyeLensController::Update() {
    if (eyeModel && mainCam) {
        engine::Transform& eye = eyeModel->transform();
        Billboard::FaceViewer(eye, mainCam);
        eye.SetEulerAngles(engine::Vector3(eye.eulerAngles().x, 0, 0));
    }
    if (!hasLens || Idle()) return;
    // Read before the tick so that the crossing is seen once: with a total of 1 second, a frame
    // that goes from 0.48 to 0.52 shows the lines, and later frames do not.
    const bool beforeHalf = Factor() < 0.5f;
    Tick(engine::Time::deltaTime());
    ShowLensStep();
    if (beforeHalf && Factor() >= 0.5f) ObjectSwitch::SetShown({viewLines, focusPoint}, true);
}

void AREyeLensController::ShowLensStep() {
    // Slides from kLensAway to the local origin: at factor 0.25 the lens stands at y = 0.3, at
    // factor 1 at 0.
    if (LensIndex() < lensModels.size() && lensModels[LensIndex()])
        lensModels[LensIndex()]->transform().SetLocalPosition(glm::mix(kLensAway, engine::Vector3(0), Factor()));
    SetFill(CorrectedView(), Factor());
}
