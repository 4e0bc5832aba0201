/*
 * Maps a button's number to an animator trigger.
 */
#include "lessons/tapanimations/ARCatMoodController.h"

#include <array>

void ARCatMoodController::MoodChange(int n) {
    static constexpr std::array moods = {"1-friendly", "2-pleased", "3-nonthreat", "4-angry", "5-submissive", "6-alert"};
    // Checked before indexing: 1 reads entry 0, 6 entry 5.
    if (n < 1 || n > static_cast<int>(moods.size()) || !anim) return;
    anim->SetTrigger(moods[static_cast<std::size_t>(n - 1)]);
}
