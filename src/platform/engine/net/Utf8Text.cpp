/*
 * Copies valid UTF-8 sequences unchanged and substitutes a replacement character for each byte
 * that starts none. Decode walks the input and SequenceLength judges one position at a time.
 */
#include "platform/engine/net/Utf8Text.h"

namespace engine {
namespace {

constexpr std::string_view byteOrderMark = "\xEF\xBB\xBF";
constexpr std::string_view replacement = "\xEF\xBF\xBD";

bool IsContinuation(unsigned char c) { return (c & 0xC0) == 0x80; }

// Length of the valid sequence starting at `at`, or 0 when it is not valid.
std::size_t SequenceLength(std::string_view text, std::size_t at) {
    // char may be signed, so without the cast bytes from 0x80 up could be negative and fail the
    // range tests.
    auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[at + i]); };
    unsigned char lead = byte(0);
    // Leads 0x80 to 0xC1 and 0xF5 up get 0: they are continuation bytes, could only begin overlong
    // forms, or lie beyond Unicode. For E2 82 AC the lead gives 3.
    std::size_t length = lead < 0x80 ? 1 : lead >= 0xC2 && lead <= 0xDF ? 2 : lead >= 0xE0 && lead <= 0xEF ? 3
                                     : lead >= 0xF0 && lead <= 0xF4 ? 4 : 0;
    // A sequence cut off by the end of the text is refused here, before the loop could read past
    // it.
    if (length == 0 || at + length > text.size()) return 0;
    for (std::size_t i = 1; i < length; ++i)
        if (!IsContinuation(byte(i))) return 0;
    if (length == 3) {
        unsigned char second = byte(1);
        if ((lead == 0xE0 && second < 0xA0) || (lead == 0xED && second > 0x9F)) return 0;  // overlong, surrogate
    }
    if (length == 4) {
        unsigned char second = byte(1);
        if ((lead == 0xF0 && second < 0x90) || (lead == 0xF4 && second > 0x8F)) return 0;  // overlong, > U+10FFFF
    }
    return length;
}

}  // namespace

std::string Utf8Text::Decode(std::string_view bytes) {
    if (bytes.starts_with(byteOrderMark)) bytes.remove_prefix(byteOrderMark.size());
    std::string text;
    text.reserve(bytes.size());
    for (std::size_t at = 0; at < bytes.size();) {
        std::size_t length = SequenceLength(bytes, at);
        // Moving on by a single byte lets a valid character right after a broken one survive: E2
        // 82 41 becomes two replacements and then "A".
        if (length == 0) {
            text += replacement;
            ++at;
        } else {
            text.append(bytes, at, length);
            at += length;
        }
    }
    return text;
}

}  // namespace engine
