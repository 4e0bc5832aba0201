#pragma once

namespace engine {

// Where a video player sends its audio.
enum class VideoAudioOutputMode {
    None = 0,         // the video is silent
    AudioSource = 1,  // audio track 0 is fed into the target audio source
};

}  // namespace engine
