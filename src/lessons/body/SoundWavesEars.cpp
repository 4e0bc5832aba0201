/*
 * Polls the particles each frame for ones that have entered the ear; the base Update is still
 * called so that taps go on reaching OnTap.
 */
#include "lessons/body/SoundWavesEars.h"

#include <vector>

void SoundWavesEars::Start() {
    if (earAnim) earAnim->StopPlayback();
}

void SoundWavesEars::Update() {
    TapAnywhereScript::Update();
    std::vector<engine::Particle> entered;
    if (soundWaves && earAnim && soundWaves->GetEnteredParticles(entered) > 0) earAnim->SetTrigger("Vibrate");
}

void SoundWavesEars::OnTap() {
    if (!soundWaves) return;
    soundWaves->Stop();
    soundWaves->Play();
}
