/*
 * Plays the ripple until a tap, then runs the regrowth as a single restartable task.
 */
#include "lessons/minigames/StarfishScript.h"

using namespace engine;

void StarfishScript::Start() {
    if (touchRipple) touchRipple->Play();
}

void StarfishScript::OnTapped(SceneObject&) {
    if (touchRipple) touchRipple->Stop();
    // A regrowth still running would write the same weights as the new one.
    StopTask(regrowth_);
    regrowth_ = StartTask(Regrow());
}

FrameTask StarfishScript::Regrow() {
    if (!starfish || !starfish->sharedMesh) co_return;
    const int stages = static_cast<int>(starfish->sharedMesh->blendShapes.size());
    for (int stage = 0; stage < stages; ++stage) starfish->SetBlendShapeWeight(stage, 100);
    for (int stage = stages - 1; stage >= 0; --stage) {
        // The test precedes the subtraction, so each stage takes 41 frames: 40 down to 0 and one
        // to -2.5.
        for (float weight = 100; weight >= 0;) {
            weight -= 2.5f;
            starfish->SetBlendShapeWeight(stage, weight);
            co_await NextFrame();
        }
    }
}
