/*
 * Runs the freezing of a popsicle as one long frame task. A tap starts Freeze, which plays the
 * fridge animations, raises the material's alpha to 1, waits for a press and then swaps in a
 * liquid popsicle through ScaleGroup. isFreezing stays set throughout, so taps meanwhile start
 * nothing.
 */
#include "lessons/matter/PopsicleScript.h"

#include <algorithm>

#include "lessons/common/AnimationWait.h"
#include "lessons/common/LessonSound.h"
#include "lessons/common/LessonTap.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/engine/particles/ParticleSystem.h"

using namespace engine;

namespace {

constexpr float kFullScale = 2.5f;

ParticleSystem* EffectOf(const ObjectRef& object) { return object ? object->GetComponent<ParticleSystem>() : nullptr; }

}  // namespace

void PopsicleScript::Start() {
    if (!popsicleMaterial) return;
    popsicleMaterial->SetFloat("_Glossiness", 1);
    // Kept because Freeze changes the material itself; this is the colour the next popsicle starts
    // from.
    liquidColor_ = popsicleMaterial->color();
}

void PopsicleScript::OnTapped(SceneObject&) {
    if (isFreezing) return;
    isFreezing = true;
    StartTask(Freeze());
}

FrameTask PopsicleScript::Freeze() {
    LessonSound::PlayOnMain(std::string("LiquidtoSolid"));
    co_await TriggerAndWait(anim, "CloseRef");
    if (ParticleSystem* chill = EffectOf(chillEffect)) chill->Play();
    while (popsicleMaterial && popsicleMaterial->color().a < 1) {
        Color colour = popsicleMaterial->color();
        // An alpha of 0.5 takes about 50 frames to become solid; the minimum stops it from passing
        // 1.
        colour.a = std::min(1.0f, colour.a + 0.01f);
        popsicleMaterial->SetColor(colour);
        co_await NextFrame();
    }
    if (ParticleSystem* chill = EffectOf(chillEffect)) chill->Stop();
    co_await TriggerAndWait(anim, "OpenRef");
    co_await NextPointerPress();
    co_await TriggerAndWait(anim, "NewPopsicle");
    // The animator is off while ScaleGroup sets the scale, so that an animation cannot overwrite
    // it.
    if (anim) anim->SetEnabled(false);
    co_await ScaleGroup(-10, 0.001f);
    // The colour changes back between shrinking and growing, when the group is too small for the
    // jump to be seen.
    if (popsicleMaterial) popsicleMaterial->SetColor(liquidColor_);
    co_await ScaleGroup(10, 2.499f);
    if (anim) {
        anim->SetEnabled(true);
        anim->SetTrigger("BackToIdle");
    }
    isFreezing = false;
}

FrameTask PopsicleScript::ScaleGroup(float rate, float until) {
    // Shrinks (rate < 0) until the z scale is at most until, or grows until it is
    // at least until; the scale stays within 0 and the full 2.5.
    while (popsicleGroup) {
        const float z = popsicleGroup->transform().localScale().z;
        if (rate < 0 ? z <= until : z >= until) co_return;
        // At a rate of 10 the full 2.5 takes a quarter of a second. The clamp ends exactly on 0 or
        // 2.5, beyond the limits 0.001 and 2.499 that Freeze passes, so a long frame cannot miss
        // the stop.
        const float next = std::clamp(z + rate * Time::deltaTime(), 0.0f, kFullScale);
        popsicleGroup->transform().SetLocalScale(Vector3(next));
        co_await NextFrame();
    }
}
