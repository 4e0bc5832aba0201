#include "platform/lipsync/SpeechAnalysis.h"

#include <algorithm>
#include <cmath>
#include <complex>
#include <numbers>

#include "platform/engine/audio/AudioClip.h"

namespace lipsync {
namespace {

// Spectrum window length in seconds (rounded up to a power of two samples).
constexpr float kWindowSeconds = 0.03f;
// Loudness is measured over a shorter stretch, so shapes start with their sounds.
constexpr float kLevelSeconds = 0.02f;
// Frames this far below the clip's loud speech, or below the floor, are silence.
constexpr float kSpeechRangeDb = 30.0f;
constexpr float kSilenceFloorDb = -60.0f;
// The share of frames louder than the clip's "loud speech" level.
constexpr float kLoudShare = 0.05f;
// The spectrum envelope is smoothed over this many hertz on each side.
constexpr float kSmoothingHz = 150.0f;
// Formant ranges searched and what maps them onto 0..1.
constexpr float kF1Low = 250, kF1High = 1000, kF1Narrow = 300, kF1Wide = 800;
constexpr float kF2Low = 900, kF2High = 2800, kF2Back = 1000, kF2Front = 2200, kF2AboveF1 = 250;
constexpr float kHissFrom = 4000, kBandTop = 8000, kBandBottom = 100;

using Complex = std::complex<float>;

// In-place radix-2 transform; the size is a power of two.
void Fft(std::vector<Complex>& a) {
    const std::size_t n = a.size();
    for (std::size_t i = 1, j = 0; i < n; ++i) {
        std::size_t bit = n >> 1;
        for (; j & bit; bit >>= 1) j ^= bit;
        j ^= bit;
        if (i < j) std::swap(a[i], a[j]);
    }
    for (std::size_t len = 2; len <= n; len <<= 1) {
        const Complex step = std::polar(1.0f, -2 * std::numbers::pi_v<float> / static_cast<float>(len));
        for (std::size_t start = 0; start < n; start += len) {
            Complex w(1);
            for (std::size_t k = 0; k < len / 2; ++k, w *= step) {
                const Complex even = a[start + k], odd = a[start + k + len / 2] * w;
                a[start + k] = even + odd;
                a[start + k + len / 2] = even - odd;
            }
        }
    }
}

// The channels averaged, with a first difference (pre-emphasis) so that the
// higher formants are not buried under the low ones.
std::vector<float> EmphasisedMono(const engine::AudioClip& clip, std::vector<float>& plain) {
    const std::size_t channels = static_cast<std::size_t>(clip.channels());
    plain.assign(clip.sampleCount(), 0.0f);
    for (std::size_t i = 0; i < plain.size(); ++i) {
        for (std::size_t c = 0; c < channels; ++c) plain[i] += clip.data()[i * channels + c];
        plain[i] /= static_cast<float>(channels);
    }
    std::vector<float> emphasised(plain.size());
    for (std::size_t i = 0; i < plain.size(); ++i) emphasised[i] = plain[i] - (i ? 0.95f * plain[i - 1] : 0.0f);
    return emphasised;
}

// Power per spectrum bin of the window centred on `centre`.
std::vector<float> PowerSpectrum(const std::vector<float>& signal, std::ptrdiff_t centre, std::size_t size) {
    std::vector<Complex> bins(size);
    const std::ptrdiff_t first = centre - static_cast<std::ptrdiff_t>(size / 2);
    for (std::size_t k = 0; k < size; ++k) {
        const std::ptrdiff_t i = first + static_cast<std::ptrdiff_t>(k);
        const float hann =
            0.5f - 0.5f * std::cos(2 * std::numbers::pi_v<float> * static_cast<float>(k) / static_cast<float>(size));
        if (i >= 0 && i < static_cast<std::ptrdiff_t>(signal.size()))
            bins[k] = signal[static_cast<std::size_t>(i)] * hann;
    }
    Fft(bins);
    std::vector<float> power(size / 2);
    for (std::size_t k = 0; k < power.size(); ++k) power[k] = std::norm(bins[k]);
    return power;
}

float RmsDb(const std::vector<float>& signal, std::ptrdiff_t centre, std::size_t size) {
    const std::ptrdiff_t first = std::max<std::ptrdiff_t>(0, centre - static_cast<std::ptrdiff_t>(size / 2));
    const std::ptrdiff_t last = std::min<std::ptrdiff_t>(static_cast<std::ptrdiff_t>(signal.size()),
                                                         centre + static_cast<std::ptrdiff_t>(size / 2));
    double sum = 0;
    for (std::ptrdiff_t i = first; i < last; ++i)
        sum += double(signal[static_cast<std::size_t>(i)]) * signal[static_cast<std::size_t>(i)];
    const double mean = last > first ? sum / static_cast<double>(last - first) : 0;
    return static_cast<float>(10 * std::log10(mean + 1e-12));
}

// The spectrum's envelope: each bin's power averaged with its neighbours.
std::vector<float> Envelope(const std::vector<float>& power, float binHz) {
    const std::ptrdiff_t reach = std::max<std::ptrdiff_t>(1, static_cast<std::ptrdiff_t>(kSmoothingHz / binHz));
    const std::ptrdiff_t n = static_cast<std::ptrdiff_t>(power.size());
    std::vector<double> prefix(power.size() + 1, 0);
    for (std::size_t k = 0; k < power.size(); ++k) prefix[k + 1] = prefix[k] + power[k];
    std::vector<float> envelope(power.size());
    for (std::ptrdiff_t k = 0; k < n; ++k) {
        const std::ptrdiff_t a = std::max<std::ptrdiff_t>(0, k - reach), b = std::min(n, k + reach + 1);
        envelope[static_cast<std::size_t>(k)] =
            static_cast<float>((prefix[b] - prefix[a]) / static_cast<double>(b - a));
    }
    return envelope;
}

// The frequency of the strongest peak of the envelope between two frequencies
// (the strongest bin when there is no peak inside).
float PeakHz(const std::vector<float>& envelope, float binHz, float lowHz, float highHz) {
    const std::size_t low = std::max<std::size_t>(1, static_cast<std::size_t>(lowHz / binHz));
    const std::size_t high = std::min(envelope.size() - 2, static_cast<std::size_t>(highHz / binHz));
    std::size_t best = low, bestPeak = 0;
    for (std::size_t k = low; k <= high; ++k) {
        if (envelope[k] > envelope[best]) best = k;
        const bool peak = envelope[k] >= envelope[k - 1] && envelope[k] > envelope[k + 1];
        if (peak && (!bestPeak || envelope[k] > envelope[bestPeak])) bestPeak = k;
    }
    return static_cast<float>(bestPeak ? bestPeak : best) * binHz;
}

float BandPower(const std::vector<float>& power, float binHz, float lowHz, float highHz) {
    double sum = 0;
    for (std::size_t k = static_cast<std::size_t>(lowHz / binHz);
         k < power.size() && static_cast<float>(k) * binHz < highHz; ++k)
        sum += power[k];
    return static_cast<float>(sum);
}

float Unit(float value, float low, float high) { return std::clamp((value - low) / (high - low), 0.0f, 1.0f); }

void ReadSpectrum(SpeechFrame& frame, const std::vector<float>& power, float binHz) {
    const std::vector<float> envelope = Envelope(power, binHz);
    const float f1 = PeakHz(envelope, binHz, kF1Low, kF1High);
    const float f2 = PeakHz(envelope, binHz, std::max(kF2Low, f1 + kF2AboveF1), kF2High);
    frame.openness = Unit(f1, kF1Narrow, kF1Wide);
    frame.frontness = Unit(f2, kF2Back, kF2Front);
    const float top = std::min(kBandTop, binHz * static_cast<float>(power.size()));
    const float all = BandPower(power, binHz, kBandBottom, top);
    frame.hiss = all > 0 && top > kHissFrom ? BandPower(power, binHz, kHissFrom, top) / all : 0.0f;
}

// Marks the voiced frames and their loudness against the clip's loud speech.
void ReadLoudness(std::vector<SpeechFrame>& frames, const std::vector<float>& levelsDb) {
    if (frames.empty()) return;
    std::vector<float> sorted = levelsDb;
    const std::size_t loudIndex = static_cast<std::size_t>(static_cast<float>(sorted.size() - 1) * (1 - kLoudShare));
    std::nth_element(sorted.begin(), sorted.begin() + static_cast<std::ptrdiff_t>(loudIndex), sorted.end());
    const float loudDb = sorted[loudIndex];
    const float thresholdDb = std::max(loudDb - kSpeechRangeDb, kSilenceFloorDb);
    for (std::size_t i = 0; i < frames.size(); ++i) {
        frames[i].voiced = levelsDb[i] > thresholdDb;
        frames[i].loudness = Unit(levelsDb[i], thresholdDb, std::max(loudDb, thresholdDb + 1));
    }
}

}  // namespace

std::vector<SpeechFrame> AnalyseSpeech(const engine::AudioClip& clip) {
    std::vector<float> plain;
    const std::vector<float> emphasised = EmphasisedMono(clip, plain);
    const float rate = static_cast<float>(clip.frequency());
    std::size_t window = 256;
    while (static_cast<float>(window) < kWindowSeconds * rate) window *= 2;
    const float binHz = rate / static_cast<float>(window);
    const std::size_t count = static_cast<std::size_t>(std::floor(clip.length() / kSpeechFrameSeconds));
    std::vector<SpeechFrame> frames(count);
    std::vector<float> levelsDb(count);
    for (std::size_t i = 0; i < count; ++i) {
        frames[i].time = (static_cast<float>(i) + 0.5f) * kSpeechFrameSeconds;
        const auto centre = static_cast<std::ptrdiff_t>(frames[i].time * rate);
        levelsDb[i] = RmsDb(plain, centre, static_cast<std::size_t>(kLevelSeconds * rate));
        ReadSpectrum(frames[i], PowerSpectrum(emphasised, centre, window), binHz);
    }
    ReadLoudness(frames, levelsDb);
    return frames;
}

}  // namespace lipsync
