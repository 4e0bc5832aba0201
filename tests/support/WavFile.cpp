/*
 * Builds a mono 16-bit WAV in memory, a 44-byte header and then the samples, each number appended
 * low byte first.
 */
#include "support/WavFile.h"

#include <cstdint>

std::string Wav(float seconds, int rate) {
    const auto frames = static_cast<std::uint32_t>(seconds * static_cast<float>(rate));
    std::string wav;
    auto put = [&wav](std::uint32_t value, int bytes) {
        for (int i = 0; i < bytes; ++i) wav += static_cast<char>((value >> (8 * i)) & 0xFF);
    };
    const auto byteRate = static_cast<std::uint32_t>(rate) * 2;
    wav += "RIFF";
    // The RIFF size omits its own first 8 bytes: 44 - 8 = 36.
    put(36 + frames * 2, 4);
    wav += "WAVEfmt ";
    put(16, 4), put(1, 2), put(1, 2), put(static_cast<std::uint32_t>(rate), 4), put(byteRate, 4), put(2, 2), put(16, 2);
    wav += "data";
    put(frames * 2, 4);
    for (std::uint32_t i = 0; i < frames; ++i) put(1000, 2);
    return wav;
}
