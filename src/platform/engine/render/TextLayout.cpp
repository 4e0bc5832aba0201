/*
 * Turns styled runs into placed glyphs and lines. Place makes one full pass at a given size: it
 * decodes characters into items, breaks them into lines, applies the line limit and stacks the
 * lines downward from y = 0, each starting at x = 0. Build repeats Place to find a size when
 * auto-sizing, then aligns the final pass and, if asked, clips it. Clipping has to follow
 * alignment because it compares the cells' final places with the box.
 */
#include "platform/engine/render/TextLayout.h"

#include <algorithm>

#include "platform/engine/render/Utf8.h"

namespace engine {
namespace {

bool IsSpace(char32_t c) { return c == ' ' || c == '\t' || c == 0x00A0 || c == 0x3000; }

constexpr char32_t kEllipsis = 0x2026;

// Columns of each alignment: 0 left/top, 0.5 centre, 1 right/bottom.
float HorizontalFactor(TextAlignment a) {
    // Relies on the enum listing three columns per row: BottomLeft is 6, so column 0 and row 2,
    // giving factors 0 and 1.
    const int column = static_cast<int>(a) % 3;
    return column * 0.5f;
}
float VerticalFactor(TextAlignment a) {
    const int row = static_cast<int>(a) / 3;
    return row * 0.5f;
}

// A character before placement, with its size and advance resolved.
struct Item {
    PlacedGlyph glyph;
    float advance = 0;  // including character spacing
    // The part of advance that is character spacing, kept apart so that it can be left off at the
    // end of a line.
    float spacing = 0;
};

Item MakeItem(Font& font, const TextLayoutSettings& s, char32_t character, std::size_t run, std::size_t offset,
              FontStyle style, float size) {
    Item item;
    item.glyph.run = run;
    item.glyph.offset = offset;
    item.glyph.character = character;
    item.glyph.style = style;
    item.glyph.size = size;
    // Spaces are invisible but keep their advance; a line break has no advance at all.
    item.glyph.visible = character != '\n' && !IsSpace(character);
    if (character != '\n') {
        // Hundredths of an em: a setting of 5 at size 40 adds 2.
        item.spacing = s.characterSpacing * 0.01f * size;
        item.advance = font.Metrics(character, style).advance * size + item.spacing;
    }
    return item;
}

std::vector<Item> Decode(Font& font, std::span<const TextRun> runs, const TextLayoutSettings& s, float size) {
    std::vector<Item> items;
    for (std::size_t r = 0; r < runs.size(); ++r) {
        const TextRun& run = runs[r];
        const float runSize = std::max(0.0f, run.style.SizeFor(size));
        for (std::size_t offset = 0; offset < run.text.size();) {
            // NextUtf8 moves offset past the character, so its start is saved first.
            const std::size_t start = offset;
            const char32_t character = NextUtf8(run.text, offset);
            items.push_back(MakeItem(font, s, character, r, start, run.style.font, runSize));
        }
    }
    return items;
}

using LineRanges = std::vector<std::pair<std::size_t, std::size_t>>;

// Splits items into lines (index ranges) at line breaks and, when the box has a
// width, at the last space before the text would pass it.
LineRanges BreakLines(const std::vector<Item>& items, const TextLayoutSettings& s) {
    // Ranges exclude their end, follow on from each other and together cover all items. Empty text
    // still gives one empty line, and text ending in a line break gives an empty last one.
    LineRanges lines;
    const bool wrap = s.wordWrap && s.boxSize.x > 0;
    std::size_t begin = 0;
    float x = 0;
    for (std::size_t i = 0; i < items.size(); ++i) {
        const char32_t c = items[i].glyph.character;
        if (c == '\n') {
            // The line break stays in the line it ends.
            lines.emplace_back(begin, i + 1);
            begin = i + 1;
            x = 0;
            continue;
        }
        // Spaces may hang past the edge without wrapping, and i > begin leaves at least one
        // character on a line even in a box too narrow for it.
        if (wrap && !IsSpace(c) && i > begin && x + items[i].advance - items[i].spacing > s.boxSize.x) {
            // Without a space the break falls just before i, inside the word. With width 50 and
            // advances of 10, "ab cdefg" passes the edge at "e"; the line ends after the space,
            // and "cd" moves down with x = 20.
            std::size_t breakAt = i;
            for (std::size_t j = i; j > begin; --j)
                if (IsSpace(items[j - 1].glyph.character)) {
                    breakAt = j;
                    break;
                }
            lines.emplace_back(begin, breakAt);
            begin = breakAt;
            x = 0;
            for (std::size_t j = begin; j < i; ++j) x += items[j].advance;
        }
        x += items[i].advance;
    }
    lines.emplace_back(begin, items.size());
    return lines;
}

// Keeps the first maxLines lines and ends the last one with an ellipsis, dropping
// characters (and the spaces before them) until it fits the box's width. Returns
// false when nothing had to go.
bool LimitLines(Font& font, const TextLayoutSettings& s, std::vector<Item>& items, LineRanges& lines) {
    if (s.maxLines <= 0 || lines.size() <= static_cast<std::size_t>(s.maxLines)) return false;
    lines.resize(static_cast<std::size_t>(s.maxLines));
    // References into the stored range, so changing end below shortens the line itself; lines must
    // not be resized after this.
    auto& [begin, end] = lines.back();
    const Item& last = items[end > begin ? end - 1 : begin];
    // The ellipsis borrows the run, offset, style and size of the line's last character, so a hit
    // on it leads back to that text.
    const Item ellipsis = MakeItem(font, s, kEllipsis, last.glyph.run, last.glyph.offset, last.glyph.style, last.glyph.size);
    auto width = [&] {
        float w = ellipsis.advance - ellipsis.spacing;
        for (std::size_t i = begin; i < end; ++i) w += items[i].advance;
        return w;
    };
    auto dropTrailingBlanks = [&] {
        while (end > begin && !items[end - 1].glyph.visible) --end;
    };
    dropTrailingBlanks();
    // With width 50 and advances of 10, "abc de" drops "e", then "d" with the space before it,
    // giving "abc…" at 40. An emptied line keeps its ellipsis even if that is too wide.
    while (end > begin && s.boxSize.x > 0 && width() > s.boxSize.x) {
        --end;
        dropTrailingBlanks();
    }
    // Items of the dropped lines go first, so the ellipsis lands at index end, directly after the
    // line's text.
    items.resize(end);
    items.push_back(ellipsis);
    ++end;
    return true;
}

// Width of a line without its trailing spaces and the last character's spacing.
float LineWidth(const std::vector<Item>& items, std::size_t begin, std::size_t end) {
    while (end > begin && !items[end - 1].glyph.visible) --end;
    float width = 0;
    for (std::size_t i = begin; i < end; ++i) width += items[i].advance;
    return end > begin ? width - items[end - 1].spacing : 0;
}

TextLayoutResult Place(Font& font, std::span<const TextRun> runs, const TextLayoutSettings& s, float size) {
    TextLayoutResult result;
    result.fontSize = size;
    std::vector<Item> items = Decode(font, runs, s, size);
    LineRanges lines = BreakLines(items, s);
    const bool cut = LimitLines(font, s, items, lines);
    float top = 0;
    for (const auto& [begin, end] : lines) {
        // An empty line has no glyph to measure and takes the base size; others take their largest
        // glyph, which may be smaller than the base.
        float lineSize = begin < end ? 0 : size;
        for (std::size_t i = begin; i < end; ++i) lineSize = std::max(lineSize, items[i].glyph.size);
        TextLine line;
        line.top = top;
        // Font measures are per em and y falls: at size 20 with a line height of 1.2, the first
        // two tops are 0 and -24.
        line.baseline = top - font.ascender() * lineSize;
        line.bottom = top - font.lineHeight() * lineSize;
        line.width = LineWidth(items, begin, end);
        top = line.bottom;
        float x = 0;
        for (std::size_t i = begin; i < end; ++i) {
            PlacedGlyph g = items[i].glyph;
            // The line is added after its glyphs, so the present count is its index.
            g.line = result.lines.size();
            g.pen = {x, line.baseline};
            // Cells fill the line's height and meet side by side, leaving no gaps for a pointer to
            // fall through.
            g.cellMin = {x, line.bottom};
            g.cellMax = {x + items[i].advance, line.top};
            x += items[i].advance;
            result.glyphs.push_back(g);
        }
        result.size.x = std::max(result.size.x, line.width);
        result.lines.push_back(line);
    }
    result.size.y = -top;
    // The 0.01 absorbs rounding. Cut text counts as overflowing, which makes auto-sizing try
    // smaller sizes.
    result.overflows = cut || (s.boxSize.y > 0 && result.size.y > s.boxSize.y + 0.01f) ||
                       (s.boxSize.x > 0 && result.size.x > s.boxSize.x + 0.01f);
    return result;
}

// Moves lines and glyphs to their aligned places in the box.
void Align(TextLayoutResult& result, const TextLayoutSettings& s) {
    // An unbounded side uses the text's own extent, so shorter lines align against the widest one.
    const float boxWidth = s.boxSize.x > 0 ? s.boxSize.x : result.size.x;
    const float boxHeight = s.boxSize.y > 0 ? s.boxSize.y : result.size.y;
    // Text 40 high in a box of 100 moves down by 30 when centred and by 60 at the bottom.
    const float dy = -(boxHeight - result.size.y) * VerticalFactor(s.alignment);
    for (TextLine& line : result.lines) {
        const bool endInView = s.keepEndInView && s.boxSize.x > 0 && line.width > boxWidth;
        // A line of 130 in a box of 100 starts at -30, whatever the alignment, so its end shows.
        line.left = endInView ? boxWidth - line.width : (boxWidth - line.width) * HorizontalFactor(s.alignment);
        line.top += dy;
        line.baseline += dy;
        line.bottom += dy;
    }
    for (PlacedGlyph& g : result.glyphs) {
        // Uses the line's left edge, so the loop over lines has to come first.
        const Vector2 shift{result.lines[g.line].left, dy};
        g.pen += shift;
        g.cellMin += shift;
        g.cellMax += shift;
    }
}

// Drops the characters whose cells reach outside the box's bounded sides.
void Clip(TextLayoutResult& result, const TextLayoutSettings& s) {
    constexpr float slack = 0.01f;
    // Only glyphs are removed; lines and size stay, so each remaining glyph's line index still
    // holds.
    std::erase_if(result.glyphs, [&](const PlacedGlyph& g) {
        const bool outsideX = s.boxSize.x > 0 && (g.cellMin.x < -slack || g.cellMax.x > s.boxSize.x + slack);
        const bool outsideY = s.boxSize.y > 0 && (g.cellMax.y > slack || g.cellMin.y < -s.boxSize.y - slack);
        return outsideX || outsideY;
    });
}

}  // namespace

TextLayoutResult TextLayout::Build(Font& font, std::span<const TextRun> runs, const TextLayoutSettings& settings) {
    float size = settings.fontSize;
    if (settings.enableAutoSizing) {
        // A minimum above the maximum is lowered to it.
        float low = std::min(settings.fontSizeMin, settings.fontSizeMax), high = settings.fontSizeMax;
        if (Place(font, runs, settings, high).overflows) {
            // Bisection: high is a size known to overflow, and low is the minimum or a size that
            // fitted. From 18 to 72 the gap falls below 0.05 after 11 steps. The minimum itself is
            // not tested, so it is used even when the text overflows there.
            for (int step = 0; step < 14 && high - low > 0.05f; ++step) {
                const float mid = (low + high) / 2;
                (Place(font, runs, settings, mid).overflows ? high : low) = mid;
            }
            size = low;
        } else {
            size = high;
        }
    }
    // The search kept only the size, so the text is placed once more with it.
    TextLayoutResult result = Place(font, runs, settings, size);
    Align(result, settings);
    if (settings.clip) Clip(result, settings);
    return result;
}

int TextLayout::GlyphAt(const TextLayoutResult& layout, Vector2 point) {
    for (std::size_t i = 0; i < layout.glyphs.size(); ++i) {
        const PlacedGlyph& g = layout.glyphs[i];
        // Lower edges are inside and upper edges outside, so a shared edge belongs to one cell:
        // between 0..10 and 10..20, x = 10 finds the second. Spaces can be hit too.
        if (point.x >= g.cellMin.x && point.x < g.cellMax.x && point.y >= g.cellMin.y && point.y < g.cellMax.y)
            return static_cast<int>(i);
    }
    return -1;
}

}  // namespace engine
