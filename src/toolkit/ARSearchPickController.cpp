/*
 * Turns taps into finds of three named vegetables. Update passes each new touch to TouchCheck,
 * which casts a ray from the camera taken in Awake and looks up the name of the object hit; its
 * position in kVegetables picks the animator and particles to play. numCorrect carries the
 * progress and decides when the praise replaces the prompt.
 */
#include "toolkit/ARSearchPickController.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "platform/engine/SceneObject.h"
#include "platform/engine/TypeBuilder.h"
#include "platform/engine/animation/Animator.h"
#include "platform/engine/particles/ParticleSystem.h"
#include "platform/engine/physics/Collider.h"
#include "platform/engine/render/Camera.h"
#include "platform/engine/ui/Text.h"
#include "toolkit/ScreenTap.h"

namespace {

// Matched exactly against scene object names. The order must agree with pickAni and prtlCorrect,
// since "squash" at position 1 plays entry 1 of both.
constexpr std::array<std::string_view, 3> kVegetables = {"eggplant", "squash", "stringbeans"};
constexpr const char* kGreatJob = "<color=yellow><b>GREAT JOB!</b></color>";

// Null for a list that is too short or an empty slot, so a vegetable without feedback still
// counts.
template <class T>
T* At(const std::vector<engine::Ref<T>>& list, std::size_t index) {
    return index < list.size() ? list[index].get() : nullptr;
}

}  // namespace

void ARSearchPickController::Awake() {
    SetCamera();
    if (feedTxt) feedTxt->text = "Look for the following vegetables:\n<color=yellow><b>eggplant, string beans, squash</b></color>";
    numCorrect = 0;
    for (const auto& particles : prtlCorrect)
        if (particles) particles->Stop();
}

void ARSearchPickController::SetCamera() {
    mainCam = ScreenTap::FirstCamera();
}

void ARSearchPickController::Update() {
    if (ScreenTap::TouchBegan()) TouchCheck();
}

void ARSearchPickController::TouchCheck() {
    // Without a camera there is no ray and the tap is ignored.
    const auto hit = mainCam ? ScreenTap::Cast(mainCam.get()) : std::nullopt;
    if (!hit) return;
    const auto found = std::find(kVegetables.begin(), kVegetables.end(), hit->sceneObject().name);
    if (found != kVegetables.end()) {
        const auto index = static_cast<std::size_t>(found - kVegetables.begin());
        hit->collider->SetEnabled(false);  // each is found once
        if (engine::Animator* animator = At(pickAni, index)) animator->SetTrigger("play");
        if (engine::ParticleSystem* particles = At(prtlCorrect, index)) particles->Play();
        ++numCorrect;
    }
    if (numCorrect == 3 && feedTxt) feedTxt->text = kGreatJob;
}

void ARSearchPickController::Describe(engine::TypeBuilder<ARSearchPickController>& t) {
    PAGELUME_FIELDS(t, pickObj, pickAni, prtlCorrect, feedTxt, mainCam);
    PAGELUME_OPERATIONS(t, SetCamera, TouchCheck);
}
