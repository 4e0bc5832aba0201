#pragma once
// Sound files for tests that load clips as content does.
#include <string>

/// The bytes of a one-channel 16-bit WAV file of that length, at that rate,
/// every sample at the same small value.
std::string Wav(float seconds, int rate = 8000);
