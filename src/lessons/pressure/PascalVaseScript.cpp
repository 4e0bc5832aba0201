/*
 * Switches a faucet's stream and watches the level it fills. Start records the level and collider
 * position that Reset later restores. Update first checks for a full vase, then handles a tap,
 * which toggles the faucet or empties the vase, but not both.
 */
#include "lessons/pressure/PascalVaseScript.h"

#include "lessons/common/LessonTap.h"
#include "platform/engine/Transform.h"
#include "platform/engine/input/Input.h"
#include "platform/engine/render/Camera.h"
#include "platform/engine/render/Material.h"

using namespace engine;

namespace {
// A missing renderer or material reads as 0, which is above the full mark, so such a vase never
// counts as full.
float FillAmountOf(Renderer* liquid) {
    Material* material = liquid ? liquid->material() : nullptr;
    return material ? material->GetFloat("_FillAmount") : 0;
}
}  // namespace

void PascalVaseScript::Start() {
    startFillAmount_ = FillAmountOf(pascalVaseLiquid.get());
    if (waterSurfaceCollider) startColliderPosition_ = waterSurfaceCollider->transform().localPosition();
}

void PascalVaseScript::Update() {
    // The isVaseFull test makes this run once per filling, not on every frame the vase stays full.
    if (FillAmountOf(pascalVaseLiquid.get()) <= -0.75f && !isVaseFull) {
        if (runningWater) runningWater->Stop();
        ObjectSwitch::SetShown(resetText, true);
        isVaseFull = true;
        isFaucetOpen = false;
    }
    if (!LessonTap::TapAnywhere()) return;
    const Camera* camera = Camera::main();
    SceneObject* hit = camera ? LessonTap::HitAt(*camera, Input::GetTouch(0).position) : nullptr;
    if (hit && hit->name == sceneObject().name && !isVaseFull) {
        ObjectSwitch::SetShown(touchRipple, false);
        ToggleFaucet();
    }
    // Must follow the faucet test: Reset clears isVaseFull, so emptying first would let the same
    // tap on the faucet open it again.
    if (isVaseFull) Reset();
}

void PascalVaseScript::ToggleFaucet() {
    isFaucetOpen = !isFaucetOpen;
    if (!runningWater) return;
    if (isFaucetOpen)
        runningWater->Play();
    else
        runningWater->Stop();
}

void PascalVaseScript::Reset() {
    if (runningWater) {
        runningWater->Stop();
        // Also removes the drops already in flight, which Stop alone may leave falling.
        runningWater->Clear();
    }
    ObjectSwitch::SetShown(resetText, false);
    ObjectSwitch::SetShown(touchRipple, true);
    isVaseFull = false;
    if (Material* material = pascalVaseLiquid ? pascalVaseLiquid->material() : nullptr) material->SetFloat("_FillAmount", startFillAmount_);
    if (waterSurfaceCollider) waterSurfaceCollider->transform().SetLocalPosition(startColliderPosition_);
}
