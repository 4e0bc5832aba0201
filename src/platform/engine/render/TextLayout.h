#pragma once
// Places the characters of styled runs in a box: line breaks, word wrap,
// alignment, character spacing, auto-sizing, a line limit ending in "…" and
// clipping to the box. Hit-testing and drawing use the same result, so what is
// drawn is what a pointer finds.
#include <cstddef>
#include <span>
#include <vector>

#include "platform/engine/Math.h"
#include "platform/engine/render/Font.h"
#include "platform/engine/render/TextAlignment.h"
#include "platform/engine/render/TextRun.h"

namespace engine {

/// What a label asks of the layout.
struct TextLayoutSettings {
    float fontSize = 36;            ///< pixels (or world units) per em
    bool enableAutoSizing = false;  ///< pick the largest size in [fontSizeMin, fontSizeMax] that fits
    float fontSizeMin = 18;
    float fontSizeMax = 72;
    float characterSpacing = 0;  ///< extra space after each character, in hundredths of an em
    TextAlignment alignment = TextAlignment::TopLeft;
    bool wordWrap = true;
    /// The box: width and height; 0 leaves that side unbounded (no wrapping for width).
    Vector2 boxSize{0, 0};
    /// Lines at most (0: any). Text that needs more ends its last line with "…",
    /// and auto-sizing counts it as not fitting.
    int maxLines = 0;
    /// Characters whose cells leave the box are dropped: neither drawn nor hit.
    bool clip = false;
    /// A line wider than the box is moved left until its end shows (a one-line
    /// field whose caret is at the end of its text).
    bool keepEndInView = false;

    friend bool operator==(const TextLayoutSettings&, const TextLayoutSettings&) = default;
};

/// One placed character. Coordinates are relative to the box's top-left corner,
/// x to the right and y up (inside the box y is negative).
struct PlacedGlyph {
    char32_t character = 0;
    std::size_t run = 0;      ///< index of the run it comes from
    std::size_t offset = 0;   ///< byte offset in the run's text
    std::size_t line = 0;
    FontStyle style;
    float size = 0;           ///< its font size
    Vector2 pen{0, 0};        ///< baseline origin
    Vector2 cellMin{0, 0};    ///< its cell: advance wide, line high (what a pointer hits)
    Vector2 cellMax{0, 0};
    bool visible = true;      ///< false for spaces and line breaks
};

/// One line of the result.
struct TextLine {
    float top = 0, baseline = 0, bottom = 0;
    float left = 0, width = 0;
};

/// The placed text.
struct TextLayoutResult {
    std::vector<PlacedGlyph> glyphs;
    std::vector<TextLine> lines;
    float fontSize = 0;        ///< the size used (differs from the asked one when auto-sizing)
    Vector2 size{0, 0};        ///< extent of the text itself
    bool overflows = false;    ///< the text does not fit the box's height or width
};

class TextLayout {
public:
    /// Lays the runs out with a font.
    static TextLayoutResult Build(Font& font, std::span<const TextRun> runs, const TextLayoutSettings& settings);
    /// The glyph whose cell holds a point (box coordinates), or -1.
    static int GlyphAt(const TextLayoutResult& layout, Vector2 point);
};

}  // namespace engine
