#pragma once

#include <cstddef>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "platform/engine/Asset.h"
#include "platform/engine/Result.h"

namespace engine {

// A sound held in memory as interleaved float sample values in [-1, 1]:
// `sampleCount()` frames of `channels()` values each, at `frequency()` Hz.
class AudioClip : public Asset {
public:
    // A clip made from sample values (interleaved when there are several
    // channels). Throws std::invalid_argument when channels or frequency is
    // not positive or the values do not fill whole frames.
    static std::shared_ptr<AudioClip> Create(std::string name, std::vector<float> samples, int channels,
                                             int frequency);

    // Reads a WAV, OGG or FLAC file; the clip is named after the file's stem.
    // A failure's message names the file.
    static Result<std::shared_ptr<AudioClip>> Load(const std::filesystem::path& file);

    // Decodes a sound file held in memory (as a bundle hands it over).
    static Result<std::shared_ptr<AudioClip>> Decode(std::string name, std::span<const std::byte> bytes);

    /// The type name of clips in documents and bundles.
    static constexpr std::string_view StaticAssetType() { return "AudioClip"; }
    std::string_view AssetType() const override { return StaticAssetType(); }
    // Length in seconds.
    float length() const;
    // Frames per second.
    int frequency() const { return frequency_; }
    // Values per frame.
    int channels() const { return channels_; }
    // Number of frames (samples per channel).
    std::size_t sampleCount() const { return samples_.size() / static_cast<std::size_t>(channels_); }
    // All sample values, interleaved: sampleCount() x channels() of them.
    const std::vector<float>& data() const { return samples_; }

private:
    AudioClip(std::string name, std::vector<float> samples, int channels, int frequency);

    std::vector<float> samples_;
    int channels_;
    int frequency_;
};

}  // namespace engine
