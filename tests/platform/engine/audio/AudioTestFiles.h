#pragma once

#include <filesystem>
#include <string>
#include <vector>

// Generated sounds for the audio tests.
namespace audio_test {

// `frames` frames of a sine at `hz` with amplitude `amplitude`, the same on every channel.
std::vector<float> Sine(float hz, float amplitude, int frames, int rate, int channels);

// Root mean square of the values.
float Rms(const std::vector<float>& values);

// Writes interleaved values as a sound file in a libsndfile format.
void WriteSound(const std::filesystem::path& file, int format, const std::vector<float>& values, int channels,
                int rate);

}  // namespace audio_test
