/*
 * Synthesizes mono float samples for lip-sync tests and can store them as WAV files. Vowel sends a
 * train of pulses through three resonances, while Hiss takes differences of pseudo-random noise;
 * both then scale the result to a requested level. Lengths are seconds times rate, cut to whole
 * samples, so pieces given to Join must share one rate. The same arguments give the same samples
 * on each run.
 */
#include "LipSyncTestFiles.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>

#include <sndfile.h>

namespace lipsync_test {

void WriteWav(const std::filesystem::path& file, const std::vector<float>& samples, int rate) {
    SF_INFO info{};
    info.samplerate = rate;
    info.channels = 1;
    info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
    SNDFILE* sound = sf_open(file.c_str(), SFM_WRITE, &info);
    if (!sound) throw std::runtime_error("cannot write " + file.string() + ": " + sf_strerror(nullptr));
    sf_writef_float(sound, samples.data(), static_cast<sf_count_t>(samples.size()));
    sf_close(sound);
}

namespace {

// A two-pole resonance at `hz` with bandwidth `width` Hz, applied in place.
void Resonate(std::vector<float>& x, float hz, float width, int rate) {
    // For a positive width r stays below 1, so the ringing dies away: 90 Hz at rate 22050 gives
    // about 0.987.
    const double r = std::exp(-M_PI * width / rate), theta = 2 * M_PI * hz / rate;
    double y1 = 0, y2 = 0;
    for (float& v : x) {
        const double y = v + 2 * r * std::cos(theta) * y1 - r * r * y2;
        y2 = y1;
        y1 = y;
        v = static_cast<float>(y);
    }
}

void Scale(std::vector<float>& x, float factor) {
    for (float& v : x) v *= factor;
}

}  // namespace

std::vector<float> Vowel(float f1, float f2, float seconds, int rate, float peak) {
    std::vector<float> x(static_cast<std::size_t>(seconds * static_cast<float>(rate)), 0.0f);
    // One pulse per voice period, in whole samples: at 22050 the step is 22050 / 120 = 183. The
    // rate must be at least 120 to keep the step above zero.
    for (std::size_t i = 0; i < x.size(); i += static_cast<std::size_t>(rate / 120)) x[i] = 1;
    Resonate(x, f1, 90, rate);
    Resonate(x, f2, 110, rate);
    Resonate(x, 2600, 160, rate);
    // The tiny start value keeps the division below defined when x is empty.
    float largest = 1e-9f;
    for (float v : x) largest = std::max(largest, std::abs(v));
    Scale(x, peak / largest);
    return x;
}

std::vector<float> Hiss(float seconds, int rate, float rms) {
    std::vector<float> x(static_cast<std::size_t>(seconds * static_cast<float>(rate)));
    std::uint32_t state = 12345;
    float previous = 0, sum = 0;
    for (float& v : x) {
        state = state * 1664525u + 1013904223u;
        // The shift leaves 24 bits, which a float holds exactly, so noise lies in [-0.5, 0.5).
        const float noise = static_cast<float>(state >> 8) / static_cast<float>(1u << 24) - 0.5f;
        v = noise - previous;  // a first difference keeps the high frequencies
        previous = noise;
        sum += v * v;
    }
    Scale(x, rms / std::sqrt(sum / static_cast<float>(x.size())));
    return x;
}

std::vector<float> Silence(float seconds, int rate) {
    return std::vector<float>(static_cast<std::size_t>(seconds * static_cast<float>(rate)), 0.0f);
}

std::vector<float> Join(std::initializer_list<std::vector<float>> pieces) {
    std::vector<float> all;
    for (const auto& piece : pieces) all.insert(all.end(), piece.begin(), piece.end());
    return all;
}

}  // namespace lipsync_test
