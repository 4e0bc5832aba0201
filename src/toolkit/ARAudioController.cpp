/*
 * Runs a narration with animated speakers, either one chosen at random or a pair taking turns.
 * Start hides the speakers and launches one of two frame tasks. Both play the clip on the main
 * channel and use that channel's state to time the animator triggers, so the characters fall quiet
 * when the sound is stopped or replaced. Missing speakers or animators are skipped and the
 * narration plays without them.
 */
#include "toolkit/ARAudioController.h"

#include "platform/engine/Random.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Time.h"
#include "platform/engine/TypeBuilder.h"
#include "platform/engine/animation/Animator.h"
#include "platform/engine/audio/AudioClip.h"
#include "platform/engine/audio/AudioSource.h"
#include "toolkit/MainChannel.h"

using engine::Animator;

namespace {

/// True while the main channel plays the clip: a narration wait also ends when
/// the narration stops early (all sounds stop when the page is lost).
bool Narrating(const std::shared_ptr<engine::AudioClip>& clip) {
    const engine::AudioSource* main = MainChannel();
    // The same clip object has to be on the channel, so another sound taking over the channel
    // counts as the end of this narration.
    return clip && main && main->clip == clip && main->isPlaying();
}

void SetTrigger(engine::SceneObject* speaker, const char* trigger) {
    if (Animator* animator = speaker ? speaker->GetComponentInChildren<Animator>() : nullptr)
        animator->SetTrigger(trigger);
}

}  // namespace

// A 10 s clip with a cutoff of 1 gives 9; without a clip the result is 0 less the cutoff.
float ARAudioController::SpeakerAnimTime() const { return (soundClip ? soundClip->length() : 0) - speakerAnimCutoff; }

engine::SceneObject* ARAudioController::Speaker(int index) const {
    // An index outside the list gives null, which also covers an empty list.
    return index >= 0 && index < static_cast<int>(speakerList.size()) ? speakerList[index].get() : nullptr;
}

void ARAudioController::Start() {
    for (const auto& speaker : speakerList)
        if (speaker) speaker->SetActive(false);
    const int count = static_cast<int>(speakerList.size());
    switch (aRAudioType) {
        case ARAudioType::Monologue:
            speakerIndex = engine::Random::Range(0, count);
            if (engine::SceneObject* speaker = Speaker(speakerIndex)) {
                speaker->SetActive(true);
                speakerAni = speaker->GetComponentInChildren<Animator>();
            }
            StartTask(PlayAudio());
            break;
        case ARAudioType::Dialogue:
            StartTask(PlayDialogue());
            break;
    }
}

engine::FrameTask ARAudioController::PlayAudio() {
    co_await engine::Seconds(2);
    PlayOnMainChannel(soundClip);
    if (speakerAni) speakerAni->SetTrigger("play");
    // Started after playback has begun, because its wait ends as soon as the channel is not
    // playing this clip.
    StartTask(AutoStop());
}

engine::FrameTask ARAudioController::AutoStop() {
    const double end = engine::Time::time() + (soundClip ? soundClip->length() : 0);
    // Ends with the clip, or earlier when the narration was stopped.
    co_await engine::While([this, end] { return engine::Time::time() < end && Narrating(soundClip); });
    if (speakerAni) speakerAni->SetTrigger("stop");
}

engine::FrameTask ARAudioController::PlayDialogue() {
    const int count = static_cast<int>(speakerList.size());
    const int a = engine::Random::Range(0, count);
    engine::Ref<engine::SceneObject> first = Speaker(a);
    // The neighbour wraps round the list: with three speakers and a = 2, the second is index 0.
    // The check on count keeps the remainder from dividing by zero.
    engine::Ref<engine::SceneObject> second = count > 0 ? Speaker((a + 1) % count) : nullptr;
    for (engine::SceneObject* speaker : {first.get(), second.get()})
        if (speaker) speaker->SetActive(true);

    // Side by side, half size, turned toward each other, lowered.
    const std::pair<engine::SceneObject*, float> sides[] = {{first.get(), 1.0f}, {second.get(), -1.0f}};
    for (const auto& [speaker, side] : sides) {
        if (!speaker) continue;
        engine::Transform& t = speaker->transform();
        // The changes build on the speaker's current transform. The first speaker turns by +45
        // degrees and moves by +0.25 in x, the second gets the same amounts negated.
        t.SetLocalScale(t.localScale() * 0.5f);
        t.Rotate(engine::Vector3(0, 45 * side, 0));
        t.SetLocalPosition(t.localPosition() + engine::Vector3(0.25f * side, 0, 0));
    }
    for (const auto& [speaker, side] : sides) {
        if (!speaker) continue;
        engine::Transform& t = speaker->transform();
        // Only the height is halved: a local y of 1 becomes 0.5, while x and z keep the values set
        // above.
        t.SetLocalPosition(t.localPosition() * engine::Vector3(1, 0.5f, 1));
    }

    co_await engine::Seconds(1.5f);
    PlayOnMainChannel(soundClip);

    const int turns = static_cast<int>(timeStamps.size());
    // There is one turn more than there are time stamps, and the second speaker opens. With stamps
    // 3 and 7, a 10 s clip and no cutoff, the second talks until 3, the first until 7 and the
    // second again until 9.95.
    for (int i = 0; i <= turns; ++i) {
        engine::SceneObject* speaker = i % 2 == 1 ? first.get() : second.get();
        SetTrigger(speaker, "play");
        // The last turn has no stamp, so it ends slightly before the cutoff position, while the
        // clip is still playing.
        const float end = i < turns ? timeStamps[i] : SpeakerAnimTime() - 0.05f;
        // The turn also ends when the narration ends or is stopped early.
        co_await engine::While([this, end] {
            // Narrating has to come first: it proves that the main channel exists before its time
            // is read.
            return Narrating(soundClip) && MainChannel()->time() < end;
        });
        // The speaker is picked by the same parity as above, so the one told to play is the one
        // told to stop.
        SetTrigger(i % 2 == 1 ? first.get() : second.get(), "stop");
    }
}

void ARAudioController::Describe(engine::TypeBuilder<ARAudioController>& t) {
    PAGELUME_FIELDS(t, speakerList, soundClip, aRAudioType, speakerAnimCutoff, timeStamps);
}
