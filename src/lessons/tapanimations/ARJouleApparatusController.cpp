/*
 * Integrates a temperature every frame from the on/off flag that taps flip, and scales the column
 * from it.
 */
#include "lessons/tapanimations/ARJouleApparatusController.h"

#include <algorithm>

#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"

void ARJouleApparatusController::Update() {
    TapAnywhereScript::Update();
    const float change = isOn ? fSpeed : -0.1f;
    // The clamp stops the value drifting past its ends, so a switch takes effect at once.
    temperature = std::clamp(temperature + change * engine::Time::deltaTime(), 0.0f, 1.0f);
    if (engine::SceneObject* column = thermometer.get()) {
        engine::Vector3 scale = column->transform().localScale();
        // Only the height changes: temperature 0.5 gives a y scale of 0.005.
        scale.y = temperature * 0.01f;
        column->transform().SetLocalScale(scale);
    }
}

void ARJouleApparatusController::OnTap() {
    isOn = !isOn;
    if (anim) anim->SetTrigger(isOn ? "play" : "stop");
    engine::ParticleSystem* particles = touchPrtcl.get();
    if (!particles) return;
    if (isOn) {
        particles->Stop();
        particles->Clear();
    }
    // The object must be active again before Play below.
    particles->sceneObject().SetActive(!isOn);
    if (!isOn) particles->Play();
}
