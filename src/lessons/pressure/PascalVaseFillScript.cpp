/*
 * Raises the water while the stream's particles enter its surface. Awake finds the effect and the
 * surface collider, which must be the first child; OnParticleTrigger then moves fill amount and
 * collider by the same step.
 */
#include "lessons/pressure/PascalVaseFillScript.h"

#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/engine/render/Material.h"

using namespace engine;

void PascalVaseFillScript::Awake() {
    waterSurfaceCollider = transform().childCount() > 0 ? transform().GetChild(0) : nullptr;
    ps = sceneObject().GetComponent<ParticleSystem>();
}

float PascalVaseFillScript::RiseSpeed(float fillAmount) const {
    const bool narrow = (fillAmount >= 0.4f && fillAmount <= 1.2f) || (fillAmount >= -0.8f && fillAmount <= -0.1f);
    return narrow ? speed / 3 : speed;
}

void PascalVaseFillScript::OnParticleTrigger() {
    if (!ps) return;
    std::vector<Particle> entered;
    if (ps->GetEnteredParticles(entered) == 0) return;
    if (Material* material = pascalVaseLiquid ? pascalVaseLiquid->material() : nullptr) {
        const float fill = material->GetFloat("_FillAmount");
        // One step per call, however many particles entered. At speed 1, fill 0.6 and a 0.02 s
        // frame, the rise is about 0.0067.
        const float rise = RiseSpeed(fill) * Time::deltaTime();
        material->SetFloat("_FillAmount", fill - rise);
        if (waterSurfaceCollider) waterSurfaceCollider->Translate(Vector3(0, rise, 0), Space::Self);
    }
    for (Particle& particle : entered) particle.startColor.a = 0;
    // The colours were changed in a local list, so they must be written back.
    ps->SetEnteredParticles(entered);
}
