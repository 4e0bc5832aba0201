/*
 * Makes test tones in memory, measures their level and writes them to disk through libsndfile.
 * Samples are interleaved floats throughout, so the output of Sine() can go straight to
 * WriteSound() with the same channel count.
 */
#include "platform/engine/audio/AudioTestFiles.h"

#include <cmath>
#include <stdexcept>

#include <sndfile.h>

namespace audio_test {

std::vector<float> Sine(float hz, float amplitude, int frames, int rate, int channels) {
    std::vector<float> values;
    values.reserve(static_cast<std::size_t>(frames * channels));
    for (int i = 0; i < frames; ++i) {
        float v = amplitude * std::sin(2.0f * 3.14159265f * hz * static_cast<float>(i) / static_cast<float>(rate));
        values.insert(values.end(), static_cast<std::size_t>(channels), v);
    }
    return values;
}

float Rms(const std::vector<float>& values) {
    double sum = 0.0;
    for (float v : values)
        sum += static_cast<double>(v) * v;
    // No values count as silence, which avoids dividing by zero. A sine of amplitude 0.5 over
    // whole cycles gives about 0.354.
    return values.empty() ? 0.0f : static_cast<float>(std::sqrt(sum / static_cast<double>(values.size())));
}

void WriteSound(const std::filesystem::path& file, int format, const std::vector<float>& values, int channels,
                int rate) {
    SF_INFO info{};
    info.samplerate = rate;
    info.channels = channels;
    info.format = format;
    SNDFILE* sound = sf_open(file.c_str(), SFM_WRITE, &info);
    if (sound == nullptr)
        throw std::runtime_error("cannot write " + file.string() + ": " + sf_strerror(nullptr));
    // libsndfile counts frames here, not samples: 960 values on 2 channels are 480 frames.
    sf_writef_float(sound, values.data(), static_cast<sf_count_t>(values.size()) / channels);
    sf_close(sound);
}

}  // namespace audio_test
