/*
 * Runs in two phases split by lit_. Until the first tap, Update leaves the frame to the base
 * class; after it, Update advances light_ and writes the light's intensity from it, so no further
 * tap is looked for.
 */
#include "lessons/music/CaveLightScript.h"

#include "lessons/common/LessonSound.h"
#include "platform/engine/Time.h"

namespace {
constexpr float kFullIntensity = 3;
}

void CaveLightScript::Start() {
    ObjectSwitch::SetShown(toggleObj, false);
    invitation_ = StartTask(Invite());
}

engine::FrameTask CaveLightScript::Invite() {
    co_await engine::Seconds(1);
    LessonSound::PlayEntryOnMain(audioDir, 0);
}

void CaveLightScript::Update() {
    if (!lit_) {
        TapAnywhereScript::Update();
        return;
    }
    light_.Tick(engine::Time::deltaTime());
    if (caveLight) caveLight->intensity = kFullIntensity * light_.Factor();
}

void CaveLightScript::OnTap() {
    lit_ = true;
    // An invitation still waiting would cut the lit cave's narration short.
    StopTask(invitation_);
    ObjectSwitch::SetShown(toggleObj, true);
    if (touchRipple) {
        touchRipple->Stop();
        touchRipple->Clear();
    }
    LessonSound::PlayEntryOnMain(audioDir, 1);
    light_.fTransitionTime = fTransTime;
    light_.Restart();
    // Starts the fade from dark, since Update sets the intensity only on its next call.
    if (caveLight) caveLight->intensity = 0;
}
