/*
 * Runs a tap, pause, prompt cycle over the cabinet and the toys. Awake leaves only the cabinet's
 * collider on; a hit in TouchCheck turns all colliders off, plays toyAni and sets paused_. Update
 * then counts fTimer up to fInputWait and calls LoadItem, which opens the collider of the next toy
 * in the shuffled itemList and stores its animator for the coming tap.
 */
#include "toolkit/ARToyCabinetController.h"

#include <array>
#include <utility>

#include "platform/engine/Random.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Time.h"
#include "platform/engine/TypeBuilder.h"
#include "platform/engine/animation/Animator.h"
#include "platform/engine/particles/ParticleSystem.h"
#include "platform/engine/physics/Collider.h"
#include "platform/engine/render/Camera.h"
#include "platform/engine/ui/Text.h"
#include "toolkit/ScreenTap.h"

namespace {

constexpr int kToys = 8;
// Indexed by the toy's place in objList, so the empty entry 0 stands in for the cabinet, whose
// prompt Awake writes itself.
constexpr std::array<const char*, kToys + 1> kPrompts = {
    "",
    "Can you find the <color=yellow><b>doll</b></color>?",
    "Can you find the <color=yellow><b>toy bat</b></color>?",
    "Can you find the <color=yellow><b>toy car</b></color>?",
    "Can you find the <color=yellow><b>robot</b></color>?",
    "Can you find the <color=yellow><b>tambourine</b></color>?",
    "Can you find the <color=yellow><b>drum</b></color>?",
    "Can you find the <color=yellow><b>soccer ball</b></color>?",
    "Can you find the <color=yellow><b>action figure</b></color>?"};

}  // namespace

void ARToyCabinetController::Awake() {
    SetCamera();
    fTimer = fInputWait;
    if (partTouch) {
        partTouch->sceneObject().SetActive(true);
        partTouch->Play();
    }
    nItem = 0;
    // Shuffles the order of asking; the numbers still point to the same objects and prompts.
    ShuffleItems(itemList);
    if (dirText)
        dirText->text = "We are going to look for some toys.\nLet's start by tapping the <color=yellow><b>cabinet</b></color>!";
    for (int i = 0; i < static_cast<int>(objList.size()); ++i) SetColliderEnabled(i, i == 0);
    // The cabinet is the first thing tapped, so its animator is loaded here; LoadItem replaces it
    // for each toy.
    if (!objList.empty() && objList[0]) toyAni = objList[0]->GetComponent<engine::Animator>();
}

void ARToyCabinetController::SetCamera() { mainCam = ScreenTap::FirstCamera(); }

void ARToyCabinetController::ShuffleItems(std::vector<int>& list) {
    const int length = static_cast<int>(list.size());
    // Swaps position i with a random one from i onwards, leaving earlier positions settled: with 8
    // entries, i = 3 draws from 3 to 7. Range must exclude length, or the index would pass the
    // end.
    for (int i = 0; i < length; ++i) std::swap(list[i], list[engine::Random::Range(i, length)]);
}

void ARToyCabinetController::Update() {
    if (!paused_ && ScreenTap::TouchBegan()) TouchCheck();
    // A tap taken just above has already set paused_, so its pause starts counting in the same
    // update.
    if (!paused_) return;
    fTimer += engine::Time::deltaTime();
    if (fTimer >= fInputWait) {
        fTimer = fInputWait;
        paused_ = false;
        LoadItem();
    }
}

void ARToyCabinetController::TouchCheck() {
    const auto hit = mainCam ? ScreenTap::Cast(mainCam.get()) : std::nullopt;
    if (!hit) return;
    if (hit->collider->name() == "cabinet" && partTouch) {
        partTouch->Stop();
        partTouch->Clear();
        partTouch->sceneObject().SetActive(false);
    }
    // Only the object asked for has its collider on, so any hit is the find.
    if (toyAni) toyAni->SetTrigger("play");
    if (labelDir) labelDir->SetActive(false);
    // Closes every object until LoadItem opens the next, so a find cannot be tapped again.
    for (int i = 0; i < static_cast<int>(objList.size()); ++i) SetColliderEnabled(i, false);
    fTimer = 0;
    paused_ = true;
}

void ARToyCabinetController::LoadItem() {
    // nItem advances once per prompt, so with 8 entries the ninth call, after the last find,
    // writes the closing text and opens no collider.
    if (nItem < kToys && nItem < static_cast<int>(itemList.size())) {
        const int k = itemList[nItem];
        SetColliderEnabled(k, true);
        const bool exists = k >= 0 && k < static_cast<int>(objList.size()) && objList[k];
        // Replaces the previous animator even when there is none, so a tap never replays the last
        // toy's animation.
        toyAni = exists ? objList[k]->GetComponent<engine::Animator>() : nullptr;
        if (dirText && k >= 1 && k <= kToys) dirText->text = kPrompts[k];
        ++nItem;
    } else if (dirText) {
        dirText->text = "You have found all the toys.\n<color=yellow><b>GOOD JOB!</b></color>";
    }
    if (labelDir) labelDir->SetActive(true);
}

// Ignores an index outside objList, an empty slot or an object without a collider, so entries of
// itemList can be passed on unchecked.
void ARToyCabinetController::SetColliderEnabled(int index, bool value) const {
    if (index < 0 || index >= static_cast<int>(objList.size()) || !objList[index]) return;
    if (auto* collider = objList[index]->GetComponent<engine::Collider>()) collider->SetEnabled(value);
}

void ARToyCabinetController::Describe(engine::TypeBuilder<ARToyCabinetController>& t) {
    PAGELUME_FIELDS(t, objList, labelDir, dirText, partTouch, fInputWait, itemList, mainCam);
    PAGELUME_OPERATIONS(t, SetCamera, TouchCheck, LoadItem);
}
