/*
 * Shows a feedback object when the player taps the matching choice in the scene. Awake finds the
 * camera and hides the feedback; Update then turns each new touch into a cast from that camera,
 * whose hit is compared by object name.
 */
#include "toolkit/ARChoicePickController.h"

#include <array>
#include <string_view>

#include "platform/engine/SceneObject.h"
#include "platform/engine/TypeBuilder.h"
#include "platform/engine/render/Camera.h"
#include "toolkit/ScreenTap.h"

namespace {

// The order matters: the name at position i belongs to feedbackObj[i], and must equal the scene
// object's name exactly.
constexpr std::array<std::string_view, 3> kChoices = {"spriteRosary", "spriteShawl", "spriteToyCar"};

}  // namespace

void ARChoicePickController::Awake() {
    SetCamera();
    for (const auto& feedback : feedbackObj)
        if (feedback) feedback->SetActive(false);
}

void ARChoicePickController::SetCamera() {
    mainCam = ScreenTap::FirstCamera();
}

void ARChoicePickController::Update() {
    if (ScreenTap::TouchBegan()) TouchCheck();
}

void ARChoicePickController::TouchCheck() {
    const auto hit = mainCam ? ScreenTap::Cast(mainCam.get()) : std::nullopt;
    if (!hit) return;
    // Stops at the shorter of the two lists, so a list with two feedback objects leaves the third
    // choice without a reaction. Feedback once shown stays on when another choice is tapped.
    for (std::size_t i = 0; i < kChoices.size() && i < feedbackObj.size(); ++i)
        if (hit->sceneObject().name == kChoices[i] && feedbackObj[i]) feedbackObj[i]->SetActive(true);
}

void ARChoicePickController::Describe(engine::TypeBuilder<ARChoicePickController>& t) {
    PAGELUME_FIELDS(t, feedbackObj, mainCam);
    PAGELUME_OPERATIONS(t, SetCamera, TouchCheck);
}
