/*
 * Plays the effect, then a random clip; either part works without the other.
 */
#include "lessons/tapanimations/ARLightningController.h"

#include "lessons/common/LessonSound.h"
#include "platform/engine/Random.h"

void ARLightningController::OnTap() {
    if (lightning) lightning->Play();
    // With no clips there is no valid index to pick.
    if (SoundFiles.empty()) return;
    const int pick = engine::Random::Range(0, static_cast<int>(SoundFiles.size()));
    LessonSound::PlayAdditive(SoundFiles[static_cast<std::size_t>(pick)]);
}
