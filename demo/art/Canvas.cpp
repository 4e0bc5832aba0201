/*
 * Rasterises shapes, value noise and text into one row-major buffer with four bytes (r, g, b, a)
 * per pixel. The drawing methods all end in Blend, which clips to the picture and mixes with what
 * is there, so shapes may hang over the borders and later calls lie on top of earlier ones. Text
 * and TextWidth change the size and glyph slot of the caller's face, so one face must not serve
 * two threads at once.
 */
#include "Canvas.h"

#include <algorithm>
#include <cmath>
#include <random>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

namespace demo {
namespace {

// Twice the signed area of the triangle a, b, p: the sign tells on which side of the line ab the
// point lies, and 0 means on it. For (0,0), (4,0), (0,3) it is 12.
float Edge(float ax, float ay, float bx, float by, float px, float py) { return (bx - ax) * (py - ay) - (by - ay) * (px - ax); }

}  // namespace

Rgba ParseColor(const std::string& hex) {
    if (hex.size() != 7 || hex[0] != '#') return {0, 0, 0};
    // The six digits form one number whose bytes are shifted apart: "#1D3557" gives 29, 53, 87.
    // The alpha keeps its default of 255.
    const unsigned long v = std::stoul(hex.substr(1), nullptr, 16);
    return {static_cast<std::uint8_t>(v >> 16), static_cast<std::uint8_t>(v >> 8), static_cast<std::uint8_t>(v)};
}

Canvas::Canvas(int width, int height, Rgba fill) : width_(width), height_(height), pixels_(size_t(width) * height * 4) {
    for (size_t i = 0; i < pixels_.size(); i += 4) {
        pixels_[i] = fill.r;
        pixels_[i + 1] = fill.g;
        pixels_[i + 2] = fill.b;
        pixels_[i + 3] = fill.a;
    }
}

void Canvas::Blend(int x, int y, Rgba c, float alpha) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    // A colour with alpha 160 at full coverage mixes at 160/255, about 0.63.
    const float a = std::clamp(alpha * c.a / 255.0f, 0.0f, 1.0f);
    std::uint8_t* p = &pixels_[(size_t(y) * width_ + x) * 4];
    p[0] = static_cast<std::uint8_t>(p[0] + (c.r - p[0]) * a);
    p[1] = static_cast<std::uint8_t>(p[1] + (c.g - p[1]) * a);
    p[2] = static_cast<std::uint8_t>(p[2] + (c.b - p[2]) * a);
    // Opacity only climbs towards 255, so on a clear canvas just the drawn pixels become visible.
    p[3] = static_cast<std::uint8_t>(p[3] + (255 - p[3]) * a);
}

void Canvas::Noise(int cell, float strength, unsigned seed) {
    // One random value per cell corner. The 2 extra cover the partial last cell and its far
    // corner: width 900 with cell 28 gives 34 columns, and x = 899 reads columns 32 and 33.
    const int gw = width_ / cell + 2, gh = height_ / cell + 2;
    std::mt19937 random(seed);
    std::uniform_real_distribution<float> unit(-1, 1);
    std::vector<float> grid(size_t(gw) * gh);
    for (float& v : grid) v = unit(random);
    for (int y = 0; y < height_; ++y)
        for (int x = 0; x < width_; ++x) {
            const float fx = float(x) / cell, fy = float(y) / cell;
            const int ix = int(fx), iy = int(fy);
            const float tx = fx - ix, ty = fy - iy;
            auto at = [&](int gx, int gy) { return grid[size_t(gy) * gw + gx]; };
            const float top = at(ix, iy) + (at(ix + 1, iy) - at(ix, iy)) * tx;
            const float bottom = at(ix, iy + 1) + (at(ix + 1, iy + 1) - at(ix, iy + 1)) * tx;
            const float v = top + (bottom - top) * ty;
            // The sign picks white or black and the magnitude sets the alpha: -0.5 at strength
            // 0.25 darkens by 12.5%.
            Blend(x, y, v > 0 ? Rgba{255, 255, 255} : Rgba{0, 0, 0}, std::abs(v) * strength);
        }
}

// x1 and y1 are exclusive, and an empty or reversed range draws nothing.
void Canvas::FillRect(int x0, int y0, int x1, int y1, Rgba c) {
    for (int y = std::max(0, y0); y < std::min(height_, y1); ++y)
        for (int x = std::max(0, x0); x < std::min(width_, x1); ++x) Blend(x, y, c);
}

// A ring as thick as its radius, so the inner edge falls at 0 and the outer at `radius`.
void Canvas::FillCircle(float cx, float cy, float radius, Rgba c) { Ring(cx, cy, radius / 2, radius, c); }

void Canvas::Ring(float cx, float cy, float radius, float thickness, Rgba c) {
    const float outer = radius + thickness / 2, inner = radius - thickness / 2;
    for (int y = int(cy - outer - 1); y <= int(cy + outer + 1); ++y)
        for (int x = int(cx - outer - 1); x <= int(cx + outer + 1); ++x) {
            const float d = std::hypot(x + 0.5f - cx, y + 0.5f - cy);
            // Each edge fades over one pixel: with outer = 10, coverage is 1 at distance 9.5, 0.5
            // at 10 and 0 at 10.5.
            Blend(x, y, c, std::clamp(outer - d + 0.5f, 0.0f, 1.0f) * std::clamp(d - inner + 0.5f, 0.0f, 1.0f));
        }
}

void Canvas::FillTriangle(float ax, float ay, float bx, float by, float cx, float cy, Rgba c) {
    const float area = Edge(ax, ay, bx, by, cx, cy);
    if (area == 0) return;
    const int x0 = int(std::min({ax, bx, cx})), x1 = int(std::max({ax, bx, cx})) + 1;
    const int y0 = int(std::min({ay, by, cy})), y1 = int(std::max({ay, by, cy})) + 1;
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) {
            const float px = x + 0.5f, py = y + 0.5f;
            // Dividing by the signed area makes the weights positive inside for either winding;
            // the third weight is 1 - w0 - w1. The zero-area return above keeps this division
            // valid.
            const float w0 = Edge(bx, by, cx, cy, px, py) / area, w1 = Edge(cx, cy, ax, ay, px, py) / area;
            if (w0 >= 0 && w1 >= 0 && w0 + w1 <= 1) Blend(x, y, c);
        }
}

void Canvas::FillStar(float cx, float cy, float outer, float inner, int points, Rgba c) {
    const float pi = 3.14159265f;
    for (int i = 0; i < points * 2; ++i) {
        // A fan of triangles from the centre, alternating tip and notch. Subtracting pi / 2 points
        // the first tip up, since y grows downwards.
        const float a0 = pi * i / points - pi / 2, a1 = pi * (i + 1) / points - pi / 2;
        const float r0 = i % 2 ? inner : outer, r1 = i % 2 ? outer : inner;
        FillTriangle(cx, cy, cx + r0 * std::cos(a0), cy + r0 * std::sin(a0), cx + r1 * std::cos(a1), cy + r1 * std::sin(a1), c);
    }
}

void Canvas::Line(float x0, float y0, float x1, float y1, float thickness, Rgba c) {
    const float length = std::hypot(x1 - x0, y1 - y0);
    // At least one step, so a zero-length line still stamps its square and t never divides by
    // zero.
    const int steps = std::max(1, int(length));
    for (int i = 0; i <= steps; ++i) {
        const float t = float(i) / steps;
        const float x = x0 + (x1 - x0) * t, y = y0 + (y1 - y0) * t;
        for (int dy = -int(thickness / 2); dy <= int(thickness / 2); ++dy)
            for (int dx = -int(thickness / 2); dx <= int(thickness / 2); ++dx) Blend(int(x) + dx, int(y) + dy, c);
    }
}

int Canvas::Text(FT_Face face, int pixelSize, int x, int y, const std::string& text, Rgba c) {
    FT_Set_Pixel_Sizes(face, 0, pixelSize);
    for (unsigned char ch : text) {
        if (FT_Load_Char(face, ch, FT_LOAD_RENDER)) continue;
        const FT_GlyphSlot g = face->glyph;
        for (unsigned row = 0; row < g->bitmap.rows; ++row)
            for (unsigned col = 0; col < g->bitmap.width; ++col)
                Blend(x + g->bitmap_left + int(col), y - g->bitmap_top + int(row), c,
                      g->bitmap.buffer[row * g->bitmap.pitch + col] / 255.0f);
        // Advances are in 1/64 pixel: 640 moves the pen by 10.
        x += int(g->advance.x >> 6);
    }
    return x;
}

int Canvas::TextWidth(FT_Face face, int pixelSize, const std::string& text) {
    FT_Set_Pixel_Sizes(face, 0, pixelSize);
    int width = 0;
    for (unsigned char ch : text)
        if (!FT_Load_Char(face, ch, FT_LOAD_DEFAULT)) width += int(face->glyph->advance.x >> 6);
    return width;
}

bool Canvas::SavePng(const std::string& path) const {
    return stbi_write_png(path.c_str(), width_, height_, 4, pixels_.data(), width_ * 4) != 0;
}

}  // namespace demo
