/*
 * Cuts random pieces out of a clip's samples and plays them on one source. Awake must run before
 * Start, since it picks that source and fills samples, which each excerpt is copied from. Start
 * then launches a task that alternates between playing an excerpt and waiting, once or for as long
 * as loop stays true.
 */
#include "toolkit/RandomlyPlaySounds.h"

#include <algorithm>
#include <cmath>

#include "core/SoundManager.h"
#include "platform/engine/Random.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/TypeBuilder.h"
#include "platform/engine/audio/AudioClip.h"
#include "platform/engine/audio/AudioSource.h"

namespace {

/// Rounded to the nearest whole number, halves to even.
long RoundHalfToEven(double value) { return std::lrint(value); }

}  // namespace

void RandomlyPlaySounds::Awake() {
    SoundManager* manager = SoundManager::Instance();
    audioSource = manager ? manager->mainAudSrc.get() : nullptr;
    if (!audioSource) {
        engine::AudioSource* own = sceneObject().GetComponent<engine::AudioSource>();
        audioSource = own ? own : sceneObject().AddComponent<engine::AudioSource>();
    }
    samples = sourceAudioClip ? sourceAudioClip->data() : std::vector<float>();
}

void RandomlyPlaySounds::Start() { StartTask(PlayExcerpts()); }

engine::FrameTask RandomlyPlaySounds::PlayExcerpts() {
    // An excerpt needs two time stamps and a clip.
    if (timeStamps.size() < 2 || !sourceAudioClip) co_return;
    do {
        const float duration = PlayExcerpt();
        // Playback does not block, so the wait covers the excerpt itself plus a pause of up to one
        // second.
        co_await engine::RealSeconds(duration + engine::Random::Range(0.0f, 1.0f));
    } while (loop);
}

float RandomlyPlaySounds::PlayExcerpt() {
    const int n = static_cast<int>(timeStamps.size());
    const int a = engine::Random::Range(0, n - 1);
    const int lowest = std::min(a + 1, n - 1);
    // When only the last stamp is left there is nothing to draw: with two stamps and a = 0, lowest
    // is 1, equal to n - 1, so b is 1.
    const int b = lowest == n - 1 ? n - 1 : engine::Random::Range(lowest, n - 1);
    const float gain = engine::Random::Range(0.5f, 1.0f);
    const float duration = std::abs(timeStamps[b] - timeStamps[a]);

    const int frequency = sourceAudioClip->frequency();
    const long size = static_cast<long>(samples.size());
    // Seconds become a sample index: 1.5 s at 44100 Hz is 66150. Clamping keeps stamps beyond the
    // clip from reaching outside samples.
    const long first = std::clamp(RoundHalfToEven(static_cast<double>(timeStamps[a]) * frequency), 0L, size);
    // Limited to what is left after first, so a late excerpt is cut short.
    const long count = std::clamp(RoundHalfToEven(static_cast<double>(duration) * frequency), 0L, size - first);
    std::vector<float> excerpt(samples.begin() + first, samples.begin() + first + count);
    // Scales the copy only; samples keeps its original level for later excerpts.
    for (float& value : excerpt) value *= gain;

    if (engine::AudioSource* source = audioSource.get()) {
        source->SetClip(engine::AudioClip::Create("random", std::move(excerpt), 1, frequency));
        source->Play();
    }
    return duration;
}

void RandomlyPlaySounds::Describe(engine::TypeBuilder<RandomlyPlaySounds>& t) {
    PAGELUME_FIELDS(t, sourceAudioClip, timeStamps, loop);
}
