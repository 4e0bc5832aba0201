/*
 * Checks the markup parser without any rendering or font. A table of cases compares the plain text
 * and the bold, italic and colour of each run, while separate tests cover sizes and links.
 * Throughout, a tag that is understood disappears from the text and styles what follows it, and
 * one that is not stays in the text as written. Sizes are kept relative to the label, so they are
 * resolved only when SizeFor is given the label's size.
 */
#include "platform/text/RichText.h"

#include <gtest/gtest.h>

namespace {

using engine::Color;
using text::RichText;

// What one run should be: its text and the style parts a case checks.
struct ExpectedRun {
    // The defaults describe an unstyled run, so a case names only what differs: {"x", true} is
    // bold and nothing else.
    ExpectedRun(std::string t, bool b = false, bool i = false, std::optional<Color> c = std::nullopt)
        : text(std::move(t)), bold(b), italic(i), color(c) {}
    std::string text;
    bool bold;
    bool italic;
    // Empty means that no colour tag applies, which differs from a tag that happens to give the
    // label's own colour.
    std::optional<Color> color;
};

struct MarkupCase {
    const char* name;
    std::string markup;
    std::string plain;
    std::vector<ExpectedRun> runs;
};

// GoogleTest finds this overload by the argument's type and prints the case name in place of the
// raw bytes of the struct.
void PrintTo(const MarkupCase& c, std::ostream* os) { *os << c.name; }

class MarkupTest : public testing::TestWithParam<MarkupCase> {};

TEST_P(MarkupTest, GivesPlainTextAndStyledRuns) {
    const MarkupCase& c = GetParam();
    const RichText parsed = RichText::Parse(c.markup);
    EXPECT_EQ(parsed.plainText, c.plain);
    // Fatal on purpose: the loop indexes both lists with the same i, so a differing count must
    // stop the test here.
    ASSERT_EQ(parsed.runs.size(), c.runs.size());
    std::string joined;
    for (size_t i = 0; i < c.runs.size(); ++i) {
        SCOPED_TRACE("run " + std::to_string(i));
        EXPECT_EQ(parsed.runs[i].text, c.runs[i].text);
        EXPECT_EQ(parsed.runs[i].style.font.bold, c.runs[i].bold);
        EXPECT_EQ(parsed.runs[i].style.font.italic, c.runs[i].italic);
        EXPECT_EQ(parsed.runs[i].style.color, c.runs[i].color);
        joined += parsed.runs[i].text;
    }
    // The runs must cover the plain text in order with nothing lost or doubled, since text is
    // stored both whole and in pieces.
    EXPECT_EQ(joined, parsed.plainText);
}

const Color yellow = *Color::Parse("yellow");
const Color green = *Color::Parse("green");
// The hex colour #FFFF87FF as fractions: 0x87 is 135, so blue is 135 / 255, about 0.53.
const Color pale{1, 1, 0x87 / 255.0f, 1};

// Each kind of tag closes on its own: "<b><i>x</b>y</i>z" gives a bold italic x, an italic y and a
// plain z. Colours nest, so closing the inner yellow brings back green, and a tag left open lasts
// to the end of the text. Names ending in "Stays" or "Stay" hold input that must come through as
// literal text in one unstyled run, brackets included.
INSTANTIATE_TEST_SUITE_P(
    Cases, MarkupTest,
    testing::Values(
        MarkupCase{"KeyTerm", "Tap the <color=yellow><b>cabinet</b></color>!", "Tap the cabinet!",
                   {{"Tap the "}, {"cabinet", true, false, yellow}, {"!"}}},
        MarkupCase{"QuotedColourName", "<color=\"green\">Correct!</color>", "Correct!",
                   {{"Correct!", false, false, green}}},
        MarkupCase{"HexWithAlpha", "<b><color=#FFFF87FF>Summer</color></b>", "Summer",
                   {{"Summer", true, false, pale}}},
        MarkupCase{"HexHalfAlpha", "<color=#FF000080>x", "x", {{"x", false, false, Color{1, 0, 0, 128 / 255.0f}}}},
        MarkupCase{"Italic", "a pit (<i>called a house</i>) to", "a pit (called a house) to",
                   {{"a pit ("}, {"called a house", false, true}, {") to"}}},
        MarkupCase{"LessThanInsideTags", "Day <b><color=#FFFF00FF><</color></b> Night", "Day < Night",
                   {{"Day "}, {"<", true, false, Color{1, 1, 0, 1}}, {" Night"}}},
        MarkupCase{"GreaterThanInsideTags", "Day <b><color=#FFFF00FF>></color></b> Night", "Day > Night",
                   {{"Day "}, {">", true, false, Color{1, 1, 0, 1}}, {" Night"}}},
        MarkupCase{"LineBreaks", "Vision Problem\n<b>NEAR</b><br>end", "Vision Problem\nNEAR\nend",
                   {{"Vision Problem\n"}, {"NEAR", true}, {"\nend"}}},
        MarkupCase{"KindsCloseIndependently", "<b><i>x</b>y</i>z", "xyz",
                   {{"x", true, true}, {"y", false, true}, {"z"}}},
        MarkupCase{"NestedColoursRestore", "<color=green>a<color=yellow>b</color>c</color>", "abc",
                   {{"a", false, false, green}, {"b", false, false, yellow}, {"c", false, false, green}}},
        MarkupCase{"TagNamesIgnoreCase", "<B>x</B>", "x", {{"x", true}}},
        MarkupCase{"UnknownTagStays", "<u>x</u>", "<u>x</u>", {{"<u>x</u>"}}},
        MarkupCase{"UnmatchedCloseStays", "</b>x</color>", "</b>x</color>", {{"</b>x</color>"}}},
        MarkupCase{"BadColourStays", "<color=notacolour>x</color>", "<color=notacolour>x</color>",
                   {{"<color=notacolour>x</color>"}}},
        MarkupCase{"BadHexStays", "<color=#12345>x", "<color=#12345>x", {{"<color=#12345>x"}}},
        MarkupCase{"UnbalancedQuoteStays", "<color=\"green>x", "<color=\"green>x", {{"<color=\"green>x"}}},
        MarkupCase{"EmptyValueStays", "<color=>x", "<color=>x", {{"<color=>x"}}},
        MarkupCase{"ValueOnBoldStays", "<b=1>x", "<b=1>x", {{"<b=1>x"}}},
        MarkupCase{"LoneBracketsStay", "a < b > c <> d <", "a < b > c <> d <", {{"a < b > c <> d <"}}},
        MarkupCase{"SpacedNameStays", "<b >x</ b>", "<b >x</ b>", {{"<b >x</ b>"}}},
        MarkupCase{"Utf8PassesThrough", "<b>Año</b> ✓", "Año ✓", {{"Año", true}, {" ✓"}}},
        MarkupCase{"Empty", "", "", {}}),
    [](const testing::TestParamInfo<MarkupCase>& info) { return info.param.name; });

// Size tags may be absolute, a percentage, in em or a signed step, and nested ones build on the
// size around them.
TEST(RichText, SizeTagsComposeOnTheLabelSize) {
    struct SizeCase {
        std::string markup;
        float sizeAt20;
    };
    // With a label size of 20, "<size=50%><size=+4>" gives 20 * 0.5 + 4 = 14, and
    // "<size=10><size=200%>" gives 10 * 2 = 20, where the inner percentage takes the 10 and not
    // the label's 20.
    const std::vector<SizeCase> cases{
        {"<size=40>x", 40}, {"<size=40px>x", 40}, {"<size=150%>x", 30}, {"<size=1.5em>x", 30},
        {"<size=+4>x", 24}, {"<size=-4>x", 16},   {"<size=50%><size=+4>x", 14}, {"<size=10><size=200%>x", 20},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.markup);
        const RichText parsed = RichText::Parse(c.markup);
        ASSERT_EQ(parsed.runs.size(), 1u);
        EXPECT_FLOAT_EQ(parsed.runs[0].style.SizeFor(20), c.sizeAt20);
    }
    // Closing the tag returns the next run to the label's own size.
    const RichText closed = RichText::Parse("<size=40>a</size>b");
    ASSERT_EQ(closed.runs.size(), 2u);
    EXPECT_FLOAT_EQ(closed.runs[1].style.SizeFor(20), 20);
    // Each text must keep at least one '<'. In the last one the first closing tag matches the
    // opening one, so the second has nothing to close and stays.
    for (const char* broken : {"<size=big>x", "<size=-4%x>x", "<size>x", "<size=-5>x</size></size>"}) {
        SCOPED_TRACE(broken);
        const RichText parsed = RichText::Parse(broken);
        EXPECT_NE(parsed.plainText.find('<'), std::string::npos);
    }
}

// A run carries an index into `links`, or -1 outside a link. Bold inside a link splits it into two
// runs, "this " and "page", that share index 0, so one link may span several runs.
TEST(RichText, LinksNameTheirRuns) {
    const RichText parsed =
        RichText::Parse("See <link=\"https://example.org/a\">this <b>page</b></link> or <link=b>that</link>.");
    EXPECT_EQ(parsed.plainText, "See this page or that.");
    // The extra parentheses keep the macro from splitting its arguments at the commas inside the
    // braces.
    ASSERT_EQ(parsed.links, (std::vector<std::string>{"https://example.org/a", "b"}));
    std::vector<std::pair<std::string, int>> runs;
    for (const auto& run : parsed.runs) runs.emplace_back(run.text, run.style.link);
    EXPECT_EQ(runs, (std::vector<std::pair<std::string, int>>{
                        {"See ", -1}, {"this ", 0}, {"page", 0}, {" or ", -1}, {"that", 1}, {".", -1}}));
}

}  // namespace
