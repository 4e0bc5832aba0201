/*
 * One pressure value, kept within 0..1, drives everything the volcano shows. Update leaks pressure
 * first, then runs the base class's update, and only after that sets the bar, magma, shaking and
 * particles, so the effects follow the pressure as it stands once both have changed it.
 */
#include "lessons/minigames/VolcanoTouch.h"

#include <algorithm>

#include "platform/engine/Log.h"
#include "platform/engine/Random.h"
#include "platform/engine/Transform.h"
#include "platform/engine/ui/Graphic.h"

using namespace engine;

namespace {
// Acts only on a change of state, so a call every frame does not restart a running effect.
void SetPlaying(ParticleSystem* effect, bool playing) {
    if (!effect || effect->isPlaying() == playing) return;
    if (playing)
        effect->Play();
    else
        effect->Stop();
}
}  // namespace

void VolcanoTouch::Awake() {
    TouchRayScript::Awake();
    pressure = 0;
    ShowPressure();
    SetPlaying(boiling.get(), true);
}

void VolcanoTouch::Update() {
    // The leak is per frame, not per second: the 0.05 of one touch lasts about 25 frames.
    pressure = std::max(pressure - 0.002f, 0.0f);
    TouchRayScript::Update();
    ShowPressure();
    // Update only starts the steam; ClearParticles is what stops it.
    if (pressure > 0) SetPlaying(steam.get(), true);
    Shake();
    SetPlaying(ash.get(), pressure >= 0.6f);
    for (const auto& effect : eruption) SetPlaying(effect.get(), pressure >= 0.9f);
    // From 0.6 up to 0.9 neither line applies, so ash fall begun by an eruption goes on until
    // pressure sinks below 0.6.
    if (pressure >= 0.9f) SetPlaying(ashFall.get(), true);
    if (pressure < 0.6f) SetPlaying(ashFall.get(), false);
}

void VolcanoTouch::ShowPressure() {
    if (pressureBar) {
        Vector3 scale = pressureBar->transform().localScale();
        scale.x = pressure;
        pressureBar->transform().SetLocalScale(scale);
        if (auto* graphic = pressureBar->GetComponent<Graphic>()) graphic->color = Color::Lerp(Color::Yellow(), Color::Red(), pressure);
    }
    if (magma) magma->transform().SetLocalPosition(Vector3(0, 0, 0.05f + 0.007f * pressure));
}

void VolcanoTouch::Shake() {
    if (!volcano || pressure < 0.3f) return;
    const float reach = pressure >= 0.9f ? 0.009f : pressure >= 0.6f ? 0.006f : 0.003f;
    volcano->transform().SetLocalPosition(Vector3(Random::Range(-reach, reach), 0.1f, Random::Range(-reach, reach)));
}

void VolcanoTouch::ClearParticles() {
    Log("CLEAR PARTICLES");
    pressure = 0;
    ShowPressure();
    for (ParticleSystem* effect : {boiling.get(), steam.get(), ash.get(), ashFall.get()})
        if (effect) effect->Stop(), effect->Clear();
    for (const auto& effect : eruption)
        if (effect) effect->Stop(), effect->Clear();
}
