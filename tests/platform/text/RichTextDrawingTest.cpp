/*
 * Draws marked-up text offscreen, reads the pixels back and counts colours inside the cells of
 * chosen characters. Cells turns the layout's glyph boxes into pixel rectangles, which match the
 * picture only when the text is drawn with its origin moved up by the screen height. A second
 * drawing of the same letters without markup is the measure for how heavy the bold ones are.
 */
#include <glm/gtc/matrix_transform.hpp>

#include "platform/text/RichTextBlock.h"
#include "support/OffscreenContextFixture.h"

namespace {

using namespace engine;

class RichTextDrawingTest : public testsupport::OffscreenContextFixture {
protected:
    // The pixel rectangle of the cells of plain-text characters [first, last):
    // x0, y0, x1, y1 from the bottom left of the screen, for text whose box
    // top-left sits at the screen's top-left.
    static glm::ivec4 Cells(const TextLayoutResult& layout, size_t first, size_t last) {
        // The start values are inside out so that the first glyph replaces them; the range must
        // hold at least one character.
        glm::vec2 lo(1e9f), hi(-1e9f);
        for (size_t i = first; i < last; ++i) {
            lo = glm::min(lo, layout.glyphs[i].cellMin);
            hi = glm::max(hi, layout.glyphs[i].cellMax);
        }
        // Layout y is 0 at the top and negative below, so adding the height counts from the
        // bottom: -40 on a screen 600 high becomes 560.
        return {int(lo.x), int(lo.y) + height, int(hi.x), int(hi.y) + height};
    }
};

TEST_F(RichTextDrawingTest, DrawsYellowWhereTheMarkupSaysYellow) {
    text::RichTextBlock block;
    if (!block.font()) GTEST_SKIP() << "no system font (install fonts-dejavu-core)";
    block.SetText("plain <color=yellow>YELLOW</color>\n<b>BOLD</b> <i>tilt</i>");
    TextLayoutSettings s;
    s.fontSize = 40;
    s.boxSize = {float(width), float(height)};
    block.SetSettings(s);

    Graphics::Clear(true, true, Color::Black());
    block.Draw(glm::translate(Matrix4x4(1), Vector3(0, height, 0)), Color::White(), 1);
    const auto image = Graphics::ReadPixels();

    const auto& layout = block.Layout();
    // Yellow and white differ in blue, and the gap from 0.3 to 0.7 leaves blended edge pixels out
    // of both counts.
    auto yellowish = [](Color c) { return c.r > 0.7f && c.g > 0.7f && c.b < 0.3f; };
    auto whitish = [](Color c) { return c.r > 0.7f && c.g > 0.7f && c.b > 0.7f; };
    // Positions count in the plain text "plain YELLOW\nBOLD tilt": YELLOW fills 6 to 11, the line
    // break is 12 and BOLD starts at 13.
    const glm::ivec4 plain = Cells(layout, 0, 5), yellow = Cells(layout, 6, 12);
    EXPECT_GT(Count(*image, yellow.x, yellow.y, yellow.z, yellow.w, yellowish), 150);
    EXPECT_EQ(Count(*image, yellow.x, yellow.y, yellow.z, yellow.w, whitish), 0);
    EXPECT_GT(Count(*image, plain.x, plain.y, plain.z, plain.w, whitish), 100);
    EXPECT_EQ(Count(*image, plain.x, plain.y, plain.z, plain.w, yellowish), 0);
    EXPECT_EQ(Count(*image, 0, 0, width, yellow.y - 60, [](Color c) { return c.r > 0.1f; }), 0)
        << "nothing below the second line";

    // The bold run is drawn heavier than the same letters in regular weight.
    const glm::ivec4 bold = Cells(layout, 13, 17);
    block.SetText("plain YELLOW\nBOLD tilt");
    // Without this second clear the bold letters would still be in the picture and be counted as
    // regular ink.
    Graphics::Clear(true, true, Color::Black());
    block.Draw(glm::translate(Matrix4x4(1), Vector3(0, height, 0)), Color::White(), 1);
    const auto regular = Graphics::ReadPixels();
    auto ink = [](Color c) { return c.r > 0.5f; };
    // Bold must have over a tenth more bright pixels in the same rectangle: 200 regular ones call
    // for at least 221.
    EXPECT_GT(Count(*image, bold.x, bold.y, bold.z, bold.w, ink),
              Count(*regular, bold.x, bold.y, bold.z, bold.w, ink) * 11 / 10);
}

}  // namespace
