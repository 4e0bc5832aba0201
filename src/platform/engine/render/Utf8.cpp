/*
 * Reads one code point per call from its lead byte and continuation bytes; the caller keeps offset
 * below text.size(), as the lead byte is read unchecked.
 */
#include "platform/engine/render/Utf8.h"

namespace engine {

char32_t NextUtf8(std::string_view text, std::size_t& offset) {
    constexpr char32_t replacement = 0xFFFD;
    const auto lead = static_cast<unsigned char>(text[offset]);
    int extra = lead < 0x80 ? 0 : (lead >> 5) == 0x6 ? 1 : (lead >> 4) == 0xE ? 2 : (lead >> 3) == 0x1E ? 3 : -1;
    if (extra < 0 || offset + extra >= text.size()) {
        ++offset;
        return extra == 0 ? lead : replacement;
    }
    // The mask keeps the lead byte's payload bits. E2 82 AC has two extra bytes: E2 gives 2, then
    // 0x82, then 0x20AC.
    char32_t c = extra == 0 ? lead : lead & (0x3F >> extra);
    for (int i = 1; i <= extra; ++i) {
        const auto next = static_cast<unsigned char>(text[offset + i]);
        if ((next >> 6) != 0x2) {
            ++offset;
            return replacement;
        }
        c = (c << 6) | (next & 0x3F);
    }
    offset += extra + 1;
    return c;
}

}  // namespace engine
