/*
 * Decodes a sound file, on disk or in memory, into the interleaved float samples that an AudioClip
 * holds whole. Load and Decode differ only in how libsndfile reaches the bytes; both hand the open
 * handle to ReadAndClose, which drains it through ReadAll and closes it. What the decoder cannot
 * read comes back as a failed Result, while Create throws on arguments that break the clip's
 * rules.
 */
#include "platform/engine/audio/AudioClip.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>

#include <sndfile.h>

namespace engine {
namespace {

// Frames read from libsndfile per call.
constexpr sf_count_t kReadFrames = 4096;

// A read-only view of bytes that libsndfile reads through its virtual I/O.
struct MemoryFile {
    // Not owned: the bytes must outlive the sound handle. Decode keeps to this by closing the
    // handle before it returns.
    std::span<const std::byte> bytes;
    sf_count_t position = 0;
};

sf_count_t MemoryLength(void* user) {
    return static_cast<sf_count_t>(static_cast<MemoryFile*>(user)->bytes.size());
}

sf_count_t MemorySeek(sf_count_t offset, int whence, void* user) {
    auto* file = static_cast<MemoryFile*>(user);
    // The offset counts from the current position, the end or, for any other whence, the start.
    // With 100 bytes, SEEK_END and -10 lead to 90.
    sf_count_t base = whence == SEEK_CUR ? file->position : whence == SEEK_END ? MemoryLength(user) : 0;
    sf_count_t target = base + offset;
    // The length itself is a valid target, the position at end of file. A refused seek leaves the
    // position as it was.
    if (target < 0 || target > MemoryLength(user))
        return -1;
    file->position = target;
    return target;
}

sf_count_t MemoryRead(void* destination, sf_count_t count, void* user) {
    auto* file = static_cast<MemoryFile*>(user);
    sf_count_t available = std::max<sf_count_t>(0, MemoryLength(user) - file->position);
    // A request past the end is cut short: at position 96 of 100 bytes, asking for 10 copies 4. At
    // the end it gives 0, which the decoder takes as end of file.
    sf_count_t n = std::clamp<sf_count_t>(count, 0, available);
    std::memcpy(destination, file->bytes.data() + file->position, static_cast<std::size_t>(n));
    file->position += n;
    return n;
}

// The virtual I/O table has a slot for writing; the handle is opened with SFM_READ, so this
// accepts nothing.
sf_count_t MemoryWrite(const void*, sf_count_t, void*) { return 0; }

sf_count_t MemoryTell(void* user) { return static_cast<MemoryFile*>(user)->position; }

// Reads every frame of an open sound file, trusting only what the decoder
// delivers (a header may claim any length).
std::shared_ptr<AudioClip> ReadAll(SNDFILE* sound, const SF_INFO& info, std::string name, std::string& error) {
    // Checked before the channel count sizes the block below, and before Create, which would throw
    // for these values instead of filling in the error.
    if (info.channels < 1 || info.samplerate < 1) {
        error = "has " + std::to_string(info.channels) + " channels at " + std::to_string(info.samplerate) + " Hz";
        return nullptr;
    }
    std::vector<float> samples;
    std::vector<float> block(static_cast<std::size_t>(kReadFrames * info.channels));
    sf_count_t read;
    // The call counts frames, not values, hence the product with channels: 1000 stereo frames
    // append 2000 floats. It returns 0 at the end of the sound and on an error alike, so the two
    // are told apart after the loop.
    while ((read = sf_readf_float(sound, block.data(), kReadFrames)) > 0)
        samples.insert(samples.end(), block.begin(), block.begin() + read * info.channels);
    if (sf_error(sound) != SF_ERR_NO_ERROR) {
        error = sf_strerror(sound);
        return nullptr;
    }
    return AudioClip::Create(std::move(name), std::move(samples), info.channels, info.samplerate);
}

// Reads and closes `sound`; a null handle means libsndfile could not open it.
Result<std::shared_ptr<AudioClip>> ReadAndClose(SNDFILE* sound, const SF_INFO& info, std::string name,
                                                const std::string& what) {
    // With no handle to ask, sf_strerror(nullptr) gives the reason the last open failed.
    if (sound == nullptr)
        return Result<std::shared_ptr<AudioClip>>::Fail("cannot read sound " + what + ": " + sf_strerror(nullptr));
    std::string reason;
    std::shared_ptr<AudioClip> clip = ReadAll(sound, info, std::move(name), reason);
    // Closed before the result is looked at, so a failed read releases the handle too.
    sf_close(sound);
    if (!clip)
        return Result<std::shared_ptr<AudioClip>>::Fail("cannot read sound " + what + ": " + reason);
    return Result<std::shared_ptr<AudioClip>>::Ok(std::move(clip));
}

}  // namespace

AudioClip::AudioClip(std::string name, std::vector<float> samples, int channels, int frequency)
    : samples_(std::move(samples)), channels_(channels), frequency_(frequency) {
    this->name = std::move(name);
}

std::shared_ptr<AudioClip> AudioClip::Create(std::string name, std::vector<float> samples, int channels,
                                             int frequency) {
    // These two checks let sampleCount() divide by the channels and length() by the frequency
    // without testing for zero.
    if (channels < 1 || frequency < 1)
        throw std::invalid_argument("AudioClip " + name + ": channels and frequency must be positive");
    if (samples.size() % static_cast<std::size_t>(channels) != 0)
        throw std::invalid_argument("AudioClip " + name + ": " + std::to_string(samples.size()) +
                                    " values do not fill frames of " + std::to_string(channels));
    // The constructor is private, so std::make_shared could not call it.
    return std::shared_ptr<AudioClip>(new AudioClip(std::move(name), std::move(samples), channels, frequency));
}

Result<std::shared_ptr<AudioClip>> AudioClip::Load(const std::filesystem::path& file) {
    SF_INFO info{};
    SNDFILE* sound = sf_open(file.c_str(), SFM_READ, &info);
    return ReadAndClose(sound, info, file.stem().string(), file.string());
}

Result<std::shared_ptr<AudioClip>> AudioClip::Decode(std::string name, std::span<const std::byte> bytes) {
    MemoryFile memory{bytes};
    SF_VIRTUAL_IO io{MemoryLength, MemorySeek, MemoryRead, MemoryWrite, MemoryTell};
    SF_INFO info{};
    SNDFILE* sound = sf_open_virtual(&io, SFM_READ, &info, &memory);
    // A copy for the error message, because the name itself is moved away in the call below.
    std::string what = name;
    return ReadAndClose(sound, info, std::move(name), what);
}

float AudioClip::length() const {
    // Divided as double and narrowed last: 66150 frames at 44100 Hz give 1.5 seconds.
    return static_cast<float>(static_cast<double>(sampleCount()) / frequency_);
}

}  // namespace engine
