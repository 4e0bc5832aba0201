/*
 * Runs each play request as a frame task on audio sources that belong to one live component. Awake
 * registers that component and builds the background source without calling Play on it. Requests
 * by name look up a clip, wait a frame and then join the path of requests by clip. The list of
 * additive sources is shared between the play tasks and DestroyAdditiveSrcs; either side may
 * destroy a source, so a task checks that its source is still alive after waiting.
 */
#include "core/SoundManager.h"

#include <algorithm>

#include "content/AssetBundleManager.h"
#include "platform/engine/AnimationCurve.h"
#include "platform/engine/Log.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/TypeBuilder.h"
#include "platform/engine/audio/AudioClip.h"
#include "platform/engine/audio/AudioSource.h"

namespace {

constexpr float kBackgroundVolume = 0.25f;
// Only the space reserved up front; the list grows past 5 when more effects overlap.
constexpr std::size_t kAdditiveCapacity = 5;

}  // namespace

engine::Ref<SoundManager> SoundManager::instance;

SoundManager* SoundManager::Instance() {
    SoundManager* live = instance.get();
    if (!live)
        engine::LogWarning("Soundmanager instance is null. If testing, please add it as a component or as a prefab.");
    return live;
}

engine::AudioSource* SoundManager::BgAudSrc() {
    SoundManager* live = Instance();
    return live ? live->bgAudSrc.get() : nullptr;
}

void SoundManager::Awake() {
    // The latest component to awake becomes the instance, replacing an earlier one.
    instance = this;
    additiveAudSrcs.clear();
    additiveAudSrcs.reserve(kAdditiveCapacity);
    engine::AudioSource* background = sceneObject().AddComponent<engine::AudioSource>();
    background->playOnAwake = false;
    background->SetClip(bgAudioClip);
    background->loop = true;
    background->volume = kBackgroundVolume;
    // Music is heard the same at every distance.
    background->rolloffMode = engine::AudioRolloffMode::Custom;
    background->customRolloffCurve = engine::AnimationCurve::Linear(0.0f, 1.0f, 1.0f, 1.0f);
    bgAudSrc = background;
}

void SoundManager::OnDestroy() {
    // An older component destroyed after a newer one took over must not clear the newer one's
    // registration.
    if (instance.get() == this) instance.reset();
}

void SoundManager::IdentifySound(bool isMainAud, const std::vector<std::string>& clipNames) {
    if (isMainAud) {
        if (!clipNames.empty()) StartTask(PlayMainSound(clipNames.front()));
        return;
    }
    // The source is made before its task starts, so it is already listed during the task's
    // one-frame wait and DestroyAdditiveSrcs can end it there. Three names give three sources.
    for (const std::string& name : clipNames) StartTask(PlayAdditiveSound(AddAdditiveSource(), name));
}

void SoundManager::IdentifySound(bool isMainAud, const std::vector<std::shared_ptr<engine::AudioClip>>& clips) {
    if (isMainAud) {
        if (!clips.empty()) StartTask(PlayMainSound(clips.front()));
        return;
    }
    for (const auto& clip : clips) StartTask(PlayAdditiveSound(AddAdditiveSource(), clip));
}

engine::Ref<engine::AudioSource> SoundManager::AddAdditiveSource() {
    engine::Ref<engine::AudioSource> source = sceneObject().AddComponent<engine::AudioSource>();
    additiveAudSrcs.push_back(source);
    return source;
}

// The name is taken by value because the task outlives the call across the frame wait, when a
// caller's string may be gone.
engine::FrameTask SoundManager::PlayMainSound(std::string clipName) {
    if (clipName.empty()) co_return;
    std::shared_ptr<engine::AudioClip> clip = AssetBundleManager::LoadAudioClipfromCurrentBundle(clipName);
    co_await engine::NextFrame();
    PlayOnMainChannel(clip);
}

engine::FrameTask SoundManager::PlayMainSound(std::shared_ptr<engine::AudioClip> clip) {
    PlayOnMainChannel(clip);
    co_return;
}

void SoundManager::PlayOnMainChannel(const std::shared_ptr<engine::AudioClip>& clip) {
    // A missing clip leaves the current sound playing, and the check comes first because the
    // warning below reads the clip's name.
    if (!clip) return;
    engine::AudioSource* main = mainAudSrc.alive();
    if (!main) {
        engine::LogWarning("SoundManager has no main channel; \"" + clip->name + "\" is not played");
        return;
    }
    main->SetClip(clip);
    main->Play();
}

engine::FrameTask SoundManager::PlayAdditiveSound(engine::Ref<engine::AudioSource> source, std::string clipName) {
    std::shared_ptr<engine::AudioClip> clip = AssetBundleManager::LoadAudioClipfromCurrentBundle(clipName);
    co_await engine::NextFrame();
    co_await PlayAdditiveSound(source, clip);
}

engine::FrameTask SoundManager::PlayAdditiveSound(engine::Ref<engine::AudioSource> source,
                                                  std::shared_ptr<engine::AudioClip> clip) {
    // With no clip nothing is started, so the wait below ends at once and the unused source is
    // still destroyed and unlisted.
    if (engine::AudioSource* channel = source.alive(); channel && clip) {
        channel->SetClip(clip);
        channel->Play();
    }
    while (source.alive() && source->isPlaying()) co_await engine::NextFrame();
    // A channel that DestroyAdditiveSrcs ended is gone already.
    engine::AudioSource* channel = source.alive();
    // Nothing is left to erase in this case, since DestroyAdditiveSrcs also emptied the list.
    if (!channel) co_return;
    channel->Stop();
    engine::Destroy(channel);
    std::erase(additiveAudSrcs, source);
}

void SoundManager::MainAudSrcLoopState(bool isLoop) {
    if (engine::AudioSource* main = mainAudSrc.alive()) main->loop = isLoop;
}

void SoundManager::DestroyAdditiveSrcs() {
    for (const auto& source : additiveAudSrcs) {
        if (engine::AudioSource* channel = source.alive()) {
            channel->Stop();  // silent now, not only when it is freed at the end of the frame
            engine::Destroy(channel);
        }
    }
    // The play tasks are not cancelled here; each finds its source dead when it resumes and
    // returns.
    additiveAudSrcs.clear();
    if (engine::AudioSource* main = mainAudSrc.alive()) main->SetClip(nullptr);
}

int SoundManager::stopCount = 0;

void SoundManager::StopAllSounds() {
    // Counted before the instance check, so waits that compare the count also end when no instance
    // lives.
    ++stopCount;
    SoundManager* live = Instance();
    if (!live) return;
    if (engine::AudioSource* background = live->bgAudSrc.alive()) background->Stop();
    live->DestroyAdditiveSrcs();
}

// The background source and the additive list are left out because Awake sets them up afresh.
void SoundManager::Describe(engine::TypeBuilder<SoundManager>& t) {
    PAGELUME_FIELDS(t, mainAudSrc, bgAudioClip);
    PAGELUME_OPERATIONS(t, MainAudSrcLoopState, DestroyAdditiveSrcs, StopAllSounds);
}
