#pragma once
// Sound files made for the lip-sync tests.
#include <filesystem>
#include <initializer_list>
#include <string>
#include <vector>

namespace lipsync_test {

// Writes one-channel samples as a 16-bit WAV file.
void WriteWav(const std::filesystem::path& file, const std::vector<float>& samples, int rate);

// Speech-like sounds at `rate` Hz, for the mouth-shape analysis.
// A vowel: a 120 Hz voice through resonances at its two formants.
std::vector<float> Vowel(float f1, float f2, float seconds, int rate, float peak = 0.5f);
// A hissing consonant ("s"): high-passed noise.
std::vector<float> Hiss(float seconds, int rate, float rms = 0.1f);
std::vector<float> Silence(float seconds, int rate);
// The pieces one after another.
std::vector<float> Join(std::initializer_list<std::vector<float>> pieces);

}  // namespace lipsync_test
