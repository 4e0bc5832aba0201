#pragma once
// Reads loudness and spectrum of a speech recording over time, one frame every
// kSpeechFrameSeconds, as the ground for a mouth-shape track.
#include <vector>

#include "platform/lipsync/SpeechFrame.h"

namespace engine {
class AudioClip;
}

namespace lipsync {

/// Seconds between the starts of two analysed frames.
inline constexpr float kSpeechFrameSeconds = 0.01f;

/// The frames of a clip (its channels mixed), from 0 to its length. Loudness
/// is measured against the clip's own loud speech, so quiet recordings work too.
std::vector<SpeechFrame> AnalyseSpeech(const engine::AudioClip& clip);

}  // namespace lipsync
