/*
 * Plays the effects before looking at anim, so a hit shows them even with no animator set.
 */
#include "lessons/explore/AREarthLayerController.h"

#include "lessons/common/ParticleSwitch.h"

void AREarthLayerController::OnTapped(engine::SceneObject& hit) {
    for (const ObjectRef& effect : pclList) ParticleSwitch::Play(effect);
    if (!anim) return;
    if (hit.name == "split_hit") anim->SetTrigger("Split");
    if (hit.name == "combine_hit") anim->SetTrigger("Combine");
}
