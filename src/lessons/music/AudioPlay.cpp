/*
 * Starts from the current song, searches the whole list, then plays once.
 */
#include "lessons/music/AudioPlay.h"

void AudioPlay::ButtonClickedPlayAudio(std::string name) {
    std::shared_ptr<engine::AudioClip> chosen = CurrentSong();
    for (const auto& clip : audioList)
        if (clip && clip->name == name) chosen = clip;
    PlaySong(chosen);
}
