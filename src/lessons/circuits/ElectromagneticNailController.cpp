/*
 * A tap flips the current and gives the nails one burst on switching off; Update then applies the
 * steady force for whichever state holds.
 */
#include "lessons/circuits/ElectromagneticNailController.h"

#include <glm/geometric.hpp>

#include "lessons/common/ParticleSwitch.h"
#include "platform/engine/Transform.h"

using namespace engine;

void ElectromagneticNailController::OnTapped(SceneObject& hit) {
    if (!switchHead || hit.name != switchHead->name) return;
    isSwitchOn = !isSwitchOn;
    hit.transform().Rotate(Vector3(0, 0, 180));
    if (isSwitchOn) {
        ParticleSwitch::Play(currentParticles);
        return;
    }
    ParticleSwitch::StopAndClear(currentParticles);
    // Each burst is centred on the nail's own position, not on the big nail.
    for (const auto& nail : smallNails)
        if (nail) nail->AddExplosionForce(10, nail->transform().position(), 20, 5);
}

void ElectromagneticNailController::Update() {
    TouchRayScript::Update();
    for (const auto& nail : smallNails) {
        if (!nail) continue;
        if (isSwitchOn && bigNail) {
            const Vector3 toCore = bigNail->bounds().center - nail->transform().position();
            // The pull is 5 at any distance; a nail exactly at the centre is skipped, since
            // normalizing a zero vector gives no usable direction.
            if (glm::length(toCore) > 0) nail->AddForce(glm::normalize(toCore) * 5.0f);
        } else if (!isSwitchOn) {
            nail->AddRelativeForce(Vector3(0, -2, 0));
        }
    }
}
