#pragma once
// An RGBA picture the demo art is drawn on: shapes, value noise and text, saved as PNG.
#include <cstdint>
#include <string>
#include <vector>

#include <ft2build.h>
#include FT_FREETYPE_H

namespace demo {

struct Rgba {
    std::uint8_t r, g, b, a = 255;
};

/// "#RRGGBB" to a colour (black when malformed).
Rgba ParseColor(const std::string& hex);

class Canvas {
public:
    Canvas(int width, int height, Rgba fill);

    int width() const { return width_; }
    int height() const { return height_; }

    /// Blends one pixel (alpha 0..1 times the colour's own).
    void Blend(int x, int y, Rgba c, float alpha = 1);
    /// Soft value noise of this cell size and strength (0..1), seeded.
    void Noise(int cell, float strength, unsigned seed);
    void FillRect(int x0, int y0, int x1, int y1, Rgba c);
    void FillCircle(float cx, float cy, float radius, Rgba c);
    void Ring(float cx, float cy, float radius, float thickness, Rgba c);
    void FillTriangle(float ax, float ay, float bx, float by, float cx, float cy, Rgba c);
    /// A star of `points` tips.
    void FillStar(float cx, float cy, float outer, float inner, int points, Rgba c);
    void Line(float x0, float y0, float x1, float y1, float thickness, Rgba c);
    /// Draws text with its baseline starting at (x, y); returns the pen's end x.
    int Text(FT_Face face, int pixelSize, int x, int y, const std::string& text, Rgba c);
    /// The width text would take.
    static int TextWidth(FT_Face face, int pixelSize, const std::string& text);

    /// Writes the picture as a PNG file; false when it cannot.
    bool SavePng(const std::string& path) const;

private:
    int width_, height_;
    std::vector<std::uint8_t> pixels_;
};

}  // namespace demo
