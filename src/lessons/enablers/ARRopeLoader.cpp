/*
 * Brings both build paths, the delayed FirstLoad and a later OnEnable, together in BuildRope, with
 * loaded choosing between them.
 */
#include "lessons/enablers/ARRopeLoader.h"

void ARRopeLoader::Start() { StartTask(FirstLoad()); }

engine::FrameTask ARRopeLoader::FirstLoad() {
    co_await engine::Seconds(delay);
    // Set before the check, so that an enabling after a delay spent disabled finds it true.
    loaded = true;
    // Disabled meanwhile: the next enabling builds the rope.
    if (IsActiveAndEnabled()) BuildRope();
}

void ARRopeLoader::OnEnable() {
    if (loaded) BuildRope();
}

void ARRopeLoader::OnDisable() {
    CallController("ClearRope");
    SetControllerEnabled(false);
}

void ARRopeLoader::BuildRope() {
    SetControllerEnabled(true);
    CallController("MakeRope");
}
