/*
 * Checks that a rich text block finds links by position and that its results follow changes of
 * input. SetText and SetSettings supply the input, Parsed and Layout give the plain text and the
 * placed glyphs, and FindLinkAt turns a point in the layout's coordinates into a link's target, or
 * an empty string where there is none. Both tests are skipped when the block has no font.
 */
#include "platform/text/RichTextBlock.h"

#include <gtest/gtest.h>

namespace {

using text::RichTextBlock;

engine::Vector2 CentreOf(const engine::PlacedGlyph& g) { return (g.cellMin + g.cellMax) * 0.5f; }

TEST(RichTextBlock, FindsTheLinkUnderAPoint) {
    RichTextBlock block;
    if (!block.font()) GTEST_SKIP() << "no system font (install fonts-dejavu-core)";
    block.SetText("Read <link=\"https://example.org\">the <b>guide</b></link>\nor <link=faq>FAQ</link>");
    engine::TextLayoutSettings s;
    s.fontSize = 24;
    s.boxSize = {400, 200};
    s.alignment = engine::TextAlignment::Center;
    block.SetSettings(s);

    const auto& layout = block.Layout();
    // The plain text is "Read the guide\nor FAQ", so "guide" starts at 9 and "FAQ" at 18. This
    // relies on the line break having an entry among the glyphs too.
    const std::string plain = block.Parsed().plainText;
    // The text is ASCII, so a character's byte index is its glyph index.
    auto glyphOf = [&](const std::string& word) { return layout.glyphs.at(plain.find(word)); };
    // The link spans a change to bold, so both of its words must lead to the same target.
    EXPECT_EQ(block.FindLinkAt(CentreOf(glyphOf("guide"))), "https://example.org");
    EXPECT_EQ(block.FindLinkAt(CentreOf(glyphOf("the"))), "https://example.org");
    EXPECT_EQ(block.FindLinkAt(CentreOf(glyphOf("FAQ"))), "faq");
    EXPECT_EQ(block.FindLinkAt(CentreOf(glyphOf("Read"))), "");
    // Layout y runs from 0 at the top of the box to negative values below, so this point is one
    // unit inside the top-left corner.
    EXPECT_EQ(block.FindLinkAt({1, -1}), "") << "the centred text leaves the box's corner empty";
    EXPECT_EQ(block.FindLinkAt({1000, 1000}), "");
}

TEST(RichTextBlock, RebuildsWhenTextOrSettingsChange) {
    RichTextBlock block;
    if (!block.font()) GTEST_SKIP() << "no system font (install fonts-dejavu-core)";
    block.SetText("<b>one</b>");
    EXPECT_EQ(block.Parsed().plainText, "one");
    const float oneWidth = block.Layout().size.x;
    block.SetText("one two");
    EXPECT_EQ(block.Parsed().plainText, "one two");
    EXPECT_GT(block.Layout().size.x, oneWidth);
    auto s = block.settings();
    s.fontSize *= 2;
    block.SetSettings(s);
    EXPECT_FLOAT_EQ(block.Layout().fontSize, s.fontSize);
}

}  // namespace
