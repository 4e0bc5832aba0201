#pragma once
// The sound manager's main (narration) channel as the toolkit uses it: quiet,
// doing nothing, when there is no sound manager.
#include <memory>
#include <string>

namespace engine {
class AudioClip;
class AudioSource;
}  // namespace engine

/// The main channel, or null without a sound manager.
engine::AudioSource* MainChannel();
/// Plays a clip on the main channel, replacing what plays there.
void PlayOnMainChannel(const std::shared_ptr<engine::AudioClip>& clip);
/// Plays the clip of that name (looked up in the loaded bundles) on the main channel.
void PlayOnMainChannel(const std::string& clipName);
/// True while the main channel plays.
bool MainChannelPlaying();
