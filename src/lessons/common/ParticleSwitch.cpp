/*
 * Finds the particle system on each referenced object and plays it, or stops and clears it. The
 * list forms and SetRipple build on the single-object calls, so objects without an effect are
 * skipped there too.
 */
#include "lessons/common/ParticleSwitch.h"

#include "platform/engine/particles/ParticleSystem.h"

namespace {

engine::ParticleSystem* EffectOf(const ObjectRef& effect) {
    engine::SceneObject* o = effect.get();
    return o ? o->GetComponent<engine::ParticleSystem>() : nullptr;
}

}  // namespace

void ParticleSwitch::Play(const ObjectRef& effect) {
    if (engine::ParticleSystem* particles = EffectOf(effect)) particles->Play();
}

void ParticleSwitch::StopAndClear(const ObjectRef& effect) {
    if (engine::ParticleSystem* particles = EffectOf(effect)) {
        particles->Stop();
        particles->Clear();
    }
}

void ParticleSwitch::Play(const std::vector<ObjectRef>& effects) {
    for (const ObjectRef& effect : effects) Play(effect);
}

void ParticleSwitch::StopAndClear(const std::vector<ObjectRef>& effects) {
    for (const ObjectRef& effect : effects) StopAndClear(effect);
}

// The two branches mirror each other: the object is active before its effect plays, and is hidden
// only after the effect has been stopped and cleared, so no old particles remain for the next
// showing.
void ParticleSwitch::SetRipple(const ObjectRef& ripple, bool playing) {
    if (playing) {
        ObjectSwitch::SetShown(ripple, true);
        Play(ripple);
    } else {
        StopAndClear(ripple);
        ObjectSwitch::SetShown(ripple, false);
    }
}
