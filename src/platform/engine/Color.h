#pragma once
// An RGBA colour with float channels in 0..1.
#include <optional>
#include <string_view>

namespace engine {

struct Color {
    float r = 1, g = 1, b = 1, a = 1;

    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
    static constexpr Color Clear() { return {0, 0, 0, 0}; }
    static constexpr Color Red() { return {1, 0, 0, 1}; }
    static constexpr Color Green() { return {0, 1, 0, 1}; }
    static constexpr Color Blue() { return {0, 0, 1, 1}; }
    static constexpr Color Yellow() { return {1, 0.92156863f, 0.015686275f, 1}; }
    static constexpr Color Grey() { return {0.5f, 0.5f, 0.5f, 1}; }

    /// A colour from 8-bit channels (0..255), as design tools give them.
    static constexpr Color FromRgba8(int r, int g, int b, int a) { return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f}; }
    /// Channel-wise linear blend; t clamped to 0..1.
    static Color Lerp(const Color& a, const Color& b, float t);
    /// Parses "#RRGGBB", "#RRGGBBAA" or a colour name (white, black, red, ...).
    static std::optional<Color> Parse(std::string_view text);

    friend bool operator==(const Color&, const Color&) = default;
};

}  // namespace engine
