/*
 * Lays out short strings and compares the returned lines and glyphs with widths and heights taken
 * from the same font. Expected values come from the font's line height or from a word measured
 * first, so they do not depend on one particular font's metrics. Every test goes through the
 * fixture, which loads the font before the body runs and skips the test when there is none.
 * Vertical positions start at 0 at the top of the box and become negative further down.
 */
#include "platform/engine/render/TextLayout.h"

#include <gtest/gtest.h>

namespace {

using namespace engine;

class TextLayoutTest : public testing::Test {
protected:
    void SetUp() override {
        font = Font::Default();
        if (!font) GTEST_SKIP() << "no system font (install fonts-dejavu-core)";
    }

    // Wraps the string in one run with the default style. The span points at a local run, which
    // lives just long enough for the Build call.
    TextLayoutResult Lay(const std::string& text, TextLayoutSettings s = {}) {
        const TextRun run{text, {}};
        return TextLayout::Build(*font, std::span(&run, 1), s);
    }

    std::shared_ptr<Font> font;
};

TEST_F(TextLayoutTest, LineBreaksStackLinesOneLineHeightApart) {
    TextLayoutSettings s;
    s.fontSize = 20;
    const auto layout = Lay("ab\ncd\n\nef", s);
    ASSERT_EQ(layout.lines.size(), 4u);
    // Earlier minus later is positive because baselines go down in y. The line height is a factor
    // of the font size, hence the multiplication by 20. The empty third line must take up a full
    // line too.
    for (size_t i = 1; i < layout.lines.size(); ++i)
        EXPECT_NEAR(layout.lines[i - 1].baseline - layout.lines[i].baseline, font->lineHeight() * 20, 1e-3);
    EXPECT_NEAR(layout.size.y, 4 * font->lineHeight() * 20, 1e-3);
    EXPECT_EQ(layout.glyphs.back().line, 3u);
    // Line breaks have entries in the glyph list as well: a0 b1 break2 c3 d4 break5 break6 e7 f8,
    // so 'c' is 3 and 'e' is 7.
    EXPECT_FLOAT_EQ(layout.glyphs[7].pen.x, layout.glyphs[3].pen.x);  // 'e' starts where 'c' did
}

TEST_F(TextLayoutTest, WrapsAtSpacesWithinTheBoxWidth) {
    TextLayoutSettings s;
    s.fontSize = 20;
    const float word = Lay("word", s).size.x;
    // Two words and a space fit in 2.5 word widths while a third word does not, so five words fall
    // into lines of 2, 2 and 1.
    s.boxSize = {word * 2.5f, 0};
    const auto layout = Lay("word word word word word", s);
    ASSERT_EQ(layout.lines.size(), 3u);
    for (const auto& line : layout.lines) EXPECT_LE(line.width, s.boxSize.x);
    // 'w' occurs only as the first letter of a word, so i + 3 is that word's 'd' and stays inside
    // the list.
    for (size_t i = 0; i < layout.glyphs.size(); ++i) {
        if (layout.glyphs[i].character == 'w') {  // every word stays whole on one line
            EXPECT_EQ(layout.glyphs[i + 3].line, layout.glyphs[i].line);
        }
    }

    // At half the word's width there must be at least two lines; the exact number depends on where
    // the letter widths let it break.
    s.boxSize = {word / 2, 0};
    const auto broken = Lay("word", s);
    EXPECT_GE(broken.lines.size(), 2u) << "a word wider than the box breaks between characters";
    // The narrow box stays set, so it is the switch alone that keeps the three words on one line.
    s.wordWrap = false;
    EXPECT_EQ(Lay("word word word", s).lines.size(), 1u);
}

TEST_F(TextLayoutTest, AlignsLinesInTheBox) {
    struct AlignCase {
        TextAlignment alignment;
        float x;  // left of the line as a fraction of the free width
        float y;  // drop of the text as a fraction of the free height
    };
    const std::vector<AlignCase> cases{
        {TextAlignment::TopLeft, 0, 0},     {TextAlignment::Top, 0.5f, 0},      {TextAlignment::TopRight, 1, 0},
        {TextAlignment::Left, 0, 0.5f},     {TextAlignment::Center, 0.5f, 0.5f}, {TextAlignment::Right, 1, 0.5f},
        {TextAlignment::BottomLeft, 0, 1}, {TextAlignment::Bottom, 0.5f, 1},   {TextAlignment::BottomRight, 1, 1},
    };
    TextLayoutSettings s;
    s.fontSize = 20;
    s.boxSize = {300, 200};
    for (const auto& c : cases) {
        s.alignment = c.alignment;
        const auto layout = Lay("Hello", s);
        SCOPED_TRACE(static_cast<int>(c.alignment));
        // The free space is the box minus the measured text. A text 60 wide leaves 240, so its
        // left is 0 for left, 120 for centred and 240 for right alignment.
        EXPECT_NEAR(layout.lines[0].left, (300 - layout.size.x) * c.x, 1e-3);
        // The drop is negated because y goes down from the top of the box: a text 24 high leaves
        // 176, and centring puts its top at -88.
        EXPECT_NEAR(layout.lines[0].top, -(200 - layout.size.y) * c.y, 1e-3);
        EXPECT_NEAR(layout.glyphs[0].pen.x, layout.lines[0].left, 1e-3);
    }
}

TEST_F(TextLayoutTest, CharacterSpacingWidensBetweenCharacters) {
    TextLayoutSettings s;
    s.fontSize = 20;
    const float plain = Lay("abcd", s).size.x;
    s.characterSpacing = 10;  // a tenth of an em
    // Four characters have three gaps, and nothing is added after the last one: 3 * 0.1 * 20 = 6.
    EXPECT_NEAR(Lay("abcd", s).size.x - plain, 3 * 0.1f * 20, 1e-3);
}

TEST_F(TextLayoutTest, AutoSizingPicksTheLargestSizeThatFits) {
    TextLayoutSettings s;
    s.enableAutoSizing = true;
    s.fontSizeMin = 8;
    s.fontSizeMax = 32;
    s.boxSize = {230, 40};
    const auto shortText = Lay("Egg", s);
    EXPECT_FLOAT_EQ(shortText.fontSize, 32);

    const auto longText = Lay("A rather long name that cannot fit at the largest size", s);
    EXPECT_LT(longText.fontSize, 32);
    EXPECT_GT(longText.fontSize, 8);
    EXPECT_FALSE(longText.overflows);
    s.enableAutoSizing = false;
    // Half a size above the chosen one must already overflow, which shows that the search stops
    // close to the largest fitting size and not merely at one that fits.
    s.fontSize = longText.fontSize + 0.5f;
    EXPECT_TRUE(Lay("A rather long name that cannot fit at the largest size", s).overflows);

    s.enableAutoSizing = true;
    // At 400 letters the text does not fit even at the minimum, so the size stops at 8 and the
    // overflow is reported instead of shrinking further.
    const auto tooLong = Lay(std::string(400, 'x'), s);
    EXPECT_FLOAT_EQ(tooLong.fontSize, 8);
    EXPECT_TRUE(tooLong.overflows);
}

TEST_F(TextLayoutTest, ALineLimitEndsTheLastLineWithAnEllipsisThatFitsTheBox) {
    TextLayoutSettings s;
    s.fontSize = 20;
    const float word = Lay("word", s).size.x;
    s.boxSize = {word * 2.5f, 0};
    // The five words need three lines at this width, so a limit of two forces a cut.
    s.maxLines = 2;
    const auto layout = Lay("word word word word word", s);
    ASSERT_EQ(layout.lines.size(), 2u);
    EXPECT_TRUE(layout.overflows);
    EXPECT_EQ(layout.glyphs.back().character, U'\u2026');
    EXPECT_EQ(layout.glyphs.back().line, 1u);
    for (const auto& line : layout.lines) EXPECT_LE(line.width, s.boxSize.x);

    // The box height is 0 here and still no overflow is reported, so a zero height does not act as
    // a limit.
    const auto fits = Lay("word word", s);
    EXPECT_FALSE(fits.overflows) << "no ellipsis when the text fits";
    EXPECT_EQ(fits.glyphs.back().character, U'd');
    EXPECT_EQ(Lay("one\ntwo\nthree", s).glyphs.back().character, U'\u2026') << "line breaks count too";

    // Auto-sizing shrinks to the smallest size before it gives up and cuts.
    s.enableAutoSizing = true;
    s.fontSizeMax = 20;
    s.fontSizeMin = 10;
    // At size 10 the words are about half as wide, so the box that held two of them now holds four
    // and the text fits in two lines uncut.
    const auto shrunk = Lay("word word word word word", s);
    EXPECT_LT(shrunk.fontSize, 20);
    EXPECT_FALSE(shrunk.overflows);
    EXPECT_LE(shrunk.lines.size(), 2u);
    const auto floor = Lay(std::string(60, 'w'), s);
    EXPECT_FLOAT_EQ(floor.fontSize, 10);
    EXPECT_EQ(floor.glyphs.back().character, U'\u2026');
}

TEST_F(TextLayoutTest, ClippingDropsWhatLeavesTheBoxAndKeepingTheEndInViewShowsTheLastCharacters) {
    TextLayoutSettings s;
    s.fontSize = 20;
    s.wordWrap = false;
    s.clip = true;
    const float word = Lay("word", s).size.x;
    s.boxSize = {word * 1.5f, font->lineHeight() * 20};
    const auto clipped = Lay("abcd efgh", s);
    EXPECT_EQ(clipped.glyphs.front().character, U'a');
    // Whole glyph cells are compared, not pen positions, with a small tolerance for rounding.
    for (const auto& g : clipped.glyphs) EXPECT_LE(g.cellMax.x, s.boxSize.x + 0.01f);
    // The full text has 9 characters counting the space, so fewer means that some were dropped.
    EXPECT_LT(clipped.glyphs.size(), 9u);

    s.keepEndInView = true;
    const auto end = Lay("abcd efgh", s);
    EXPECT_EQ(end.glyphs.back().character, U'h');
    EXPECT_NEAR(end.glyphs.back().cellMax.x, s.boxSize.x, 0.01f) << "the end at the right edge";
    for (const auto& g : end.glyphs) EXPECT_GE(g.cellMin.x, -0.01f);
    EXPECT_EQ(Lay("ab", s).glyphs.front().cellMin.x, 0) << "short text keeps its alignment";

    s.wordWrap = true;
    s.keepEndInView = false;
    // With room for one word per line the text wants three lines, but the box is still one line
    // high.
    s.boxSize.x = word * 1.2f;
    const auto tall = Lay("abcd efgh ijkl", s);
    for (const auto& g : tall.glyphs) EXPECT_EQ(g.line, 0u) << "lines below the box are dropped";
}

TEST_F(TextLayoutTest, RunsKeepTheirStyleAndSize) {
    // Calls Build directly because the helper makes a single run. Both runs hold the same letters
    // so that their advances can be compared.
    TextRun runs[2] = {{"ab", {}}, {"ab", {}}};
    runs[1].style.font.bold = true;
    runs[1].style.sizeScale = 2;
    TextLayoutSettings s;
    s.fontSize = 20;
    const auto layout = TextLayout::Build(*font, runs, s);
    ASSERT_EQ(layout.glyphs.size(), 4u);
    EXPECT_EQ(layout.glyphs[2].run, 1u);
    EXPECT_TRUE(layout.glyphs[2].style.bold);
    EXPECT_FLOAT_EQ(layout.glyphs[2].size, 40);
    EXPECT_NEAR(layout.lines[0].bottom, -font->lineHeight() * 40, 1e-3) << "the larger run sets the line height";
    // The distance from 'a' to 'b' must at least double with the size; bold may widen it further,
    // so there is no upper bound.
    EXPECT_GT(layout.glyphs[3].pen.x - layout.glyphs[2].pen.x, 2 * (layout.glyphs[1].pen.x - layout.glyphs[0].pen.x) - 1e-3);
}

TEST_F(TextLayoutTest, FindsTheGlyphUnderAPoint) {
    TextLayoutSettings s;
    s.fontSize = 20;
    const auto layout = Lay("ab\ncd", s);
    // Index 2 is the line break and is left out; the others are probed at the centre of their
    // cells.
    for (int i : {0, 1, 3, 4}) {
        const auto& g = layout.glyphs[i];
        EXPECT_EQ(TextLayout::GlyphAt(layout, (g.cellMin + g.cellMax) * 0.5f), i);
    }
    EXPECT_EQ(TextLayout::GlyphAt(layout, {-1, -1}), -1);
    // A positive y lies above the first line, so nothing is hit although x is within the text.
    EXPECT_EQ(TextLayout::GlyphAt(layout, {1, 5}), -1);
}

}  // namespace
