/*
 * Blends colours channel by channel and turns text into a colour. A leading # commits the parser
 * to hex digits; other text is lowercased and looked up in a small name table. Both paths give an
 * empty optional when nothing fits.
 */
#include "platform/engine/Color.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <string>

namespace engine {
namespace {

struct NamedColor {
    std::string_view name;
    Color color;
};

constexpr std::array namedColors{
    NamedColor{"white", Color::White()},   NamedColor{"black", Color::Black()},
    NamedColor{"red", Color::Red()},       NamedColor{"green", Color::Green()},
    NamedColor{"blue", Color::Blue()},     NamedColor{"yellow", Color::Yellow()},
    NamedColor{"grey", Color::Grey()},     NamedColor{"gray", Color::Grey()},
    NamedColor{"clear", Color::Clear()},   NamedColor{"orange", Color{1, 0.5f, 0, 1}},
    NamedColor{"purple", Color{0.63f, 0.13f, 0.94f, 1}},
    NamedColor{"cyan", Color{0, 1, 1, 1}}, NamedColor{"magenta", Color{1, 0, 1, 1}},
};

// Returns 0 to 15, or -1 for a character that is no hex digit. The cast to unsigned char matters
// because std::tolower is undefined for negative values other than EOF.
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

}  // namespace

Color Color::Lerp(const Color& a, const Color& b, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

std::optional<Color> Color::Parse(std::string_view text) {
    if (!text.empty() && text.front() == '#') {
        const std::string_view hex = text.substr(1);
        if (hex.size() != 6 && hex.size() != 8) return std::nullopt;
        // Alpha starts at 1, so six digits give an opaque colour.
        std::array<float, 4> channels{0, 0, 0, 1};
        for (size_t i = 0; i < hex.size(); i += 2) {
            const int hi = HexDigit(hex[i]), lo = HexDigit(hex[i + 1]);
            if (hi < 0 || lo < 0) return std::nullopt;
            // The pair "80" gives 8 * 16 + 0 = 128, about 0.502.
            channels[i / 2] = static_cast<float>(hi * 16 + lo) / 255.0f;
        }
        return Color{channels[0], channels[1], channels[2], channels[3]};
    }
    std::string lower(text);
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
    for (const auto& named : namedColors)
        if (named.name == lower) return named.color;
    return std::nullopt;
}

}  // namespace engine
