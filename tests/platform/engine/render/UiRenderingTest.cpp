/*
 * Builds small scenes from JSON descriptions, renders them through a camera and checks the colours
 * of chosen pixels. Components are looked up by object name after loading, to set pictures or
 * change fields that the next frame must show. Pixel positions count from the bottom left, and
 * most are taken relative to the middle of the frame, where centred objects lie.
 */
#include <string>
#include <vector>

#include "platform/engine/render/Graphics.h"
#include "platform/engine/render/RenderWorldFixture.h"
#include "platform/engine/render/Sprite.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/CanvasGroup.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/RawImage.h"
#include "platform/engine/ui/Text.h"
#include "platform/engine/ui/UiDocument.h"

namespace {

using namespace engine;
using namespace uitest;

class UiRendering : public RenderWorldFixture {
protected:
    // Asks for a new frame on each call, so a change made between two calls shows up. Tests that
    // read many pixels keep one frame instead.
    Color At(int x, int y) { return Frame()->GetPixel(x, y); }
};

TEST_F(UiRendering, CanvasesDrawInSortingOrderWithGroupAlphaAndTints) {
    AddCamera(Color::Black());
    Load({CanvasObject("Back", 0, {Node("Wall", {Stretched(), Part("Image", {{"color", "red"}})})}),
          CanvasObject("Front", 1, {Node("Box", {Centred({100, 100}), Part("Image", {{"color", "blue"}})})},
                       {Part("CanvasGroup", {{"alpha", 0.5}})})});
    const int cx = width / 2, cy = height / 2;
    // Half of the blue box over half of the red wall: 0.5 * (0, 0, 1) + 0.5 * (1, 0, 0) = (0.5, 0,
    // 0.5).
    EXPECT_TRUE(Near(At(cx, cy), {0.5f, 0, 0.5f, 1})) << "the front canvas's box at half opacity over the wall";
    EXPECT_TRUE(Near(At(3, 3), Color::Red()));

    // The back canvas has order 0, so -1 puts this one beneath it.
    Get<Canvas>("Front").sortingOrder = -1;
    EXPECT_TRUE(Near(At(cx, cy), Color::Red())) << "now the wall covers the box";

    Get<Canvas>("Front").sortingOrder = 2;
    Get<CanvasGroup>("Front").alpha = 1;
    Get<Image>("Box").color = Color::White();
    // The tint multiplies the colour, so a white image is needed for the green to come out pure.
    Get<Image>("Box").tint = {0, 1, 0, 1};  // as a control's state colour
    EXPECT_TRUE(Near(At(cx, cy), Color::Green()));
    FindObject("Box")->SetActive(false);
    EXPECT_TRUE(Near(At(cx, cy), Color::Red()));
}

TEST_F(UiRendering, ImagesShowSpritesAndRawImagesTheirTexturePart) {
    AddCamera(Color::Black());
    Load({CanvasObject("Screen", 0,
                       {Node("Picture", {Placed({0, 0.5}, {1, 1}, {0, 0}), Part("Image")}),
                        Node("Feed", {Placed({0, 0}, {1, 0.5}, {0, 0}), Part("RawImage", {{"uvRect", {0.5, 0, 0.5, 1}}})})})});
    auto picture = std::make_shared<Texture2D>(2, 1);
    picture->SetPixel(0, 0, Color::Red());
    picture->SetPixel(1, 0, Color::Green());
    // Smooth filtering would mix red and green at the raw image's left edge, where its part of the
    // texture begins exactly between the two pixels.
    picture->filterMode = FilterMode::Point;
    Get<Image>("Picture").sprite = Sprite::Create(picture);
    // The part starts at 0.5 and is 0.5 wide, so of the two pixels only the green one is shown
    // across the whole width.
    Get<RawImage>("Feed").texture = picture;
    const auto image = Frame();
    EXPECT_TRUE(Near(image->GetPixel(20, height - 20), Color::Red()));
    EXPECT_TRUE(Near(image->GetPixel(width - 20, height - 20), Color::Green()));
    EXPECT_TRUE(Near(image->GetPixel(20, 20), Color::Green())) << "the raw image shows only the right half";
    EXPECT_TRUE(Near(image->GetPixel(width - 20, 20), Color::Green()));
}

TEST_F(UiRendering, TextDrawsInsideItsRectangleAndMasksClip) {
    AddCamera(Color::Black());
    Load({CanvasObject("Screen", 0,
                       {Node("Label", {Placed({0, 0.5}, {1, 1}, {0, 0}), Part("Text", {{"text", "Hello there"}, {"fontSize", 30}})}),
                        Node("Viewport", {Placed({0, 0}, {0.5, 0.5}, {0, 0}), Part("RectMask2D")},
                             {Node("Content", {Centred({400, 400}), Part("Image", {{"color", "yellow"}})})})})});
    const auto image = Frame();
    int ink = 0, inkBelow = 0;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const Color c = image->GetPixel(x, y);
            // White has both red and blue. Yellow has no blue, so the masked content below is not
            // counted as ink.
            if (c.r > 0.5f && c.b > 0.5f) (y >= height - 40 ? ink : inkBelow)++;
        }
    EXPECT_GT(ink, 100) << "white letters along the top of the label's rectangle";
    EXPECT_EQ(inkBelow, 0);
    EXPECT_TRUE(Near(image->GetPixel(width / 4, height / 4), Color::Yellow()));
    // The content is 400 wide and centred in the viewport, so without the mask it would reach past
    // the viewport's right edge at half the width.
    EXPECT_TRUE(Near(image->GetPixel(width / 2 + 10, height / 4), Color::Black())) << "clipped by the mask";
    EXPECT_TRUE(Near(image->GetPixel(width / 4, height / 2 + 10), Color::Black()));
}

// The letters of "Ärzte, 日本語, ✓" beyond DejaVu Sans come from other installed
// fonts: none of them is drawn as the missing-glyph box a character no font has gets.
TEST_F(UiRendering, CharactersTheFontLacksAreDrawnFromAnotherInstalledFont) {
    AddCamera(Color::Black());
    const std::vector<std::string> characters = {"\U0010FFFD", "Ä", "日", "本", "語", "✓"};  // first: no font has it
    Json cells = Json::array();
    // Cells are 32 wide and 32 apart, with centres at -80, -48 and so on up to 80, so they touch
    // without overlapping and each character's ink stays in its own cell.
    for (std::size_t i = 0; i < characters.size(); ++i)
        cells.push_back(Node("Cell" + std::to_string(i),
                             {Centred({32, 40}, {-80 + 32 * static_cast<int>(i), 0}),
                              Part("Text", {{"text", characters[i]}, {"fontSize", 24}, {"alignment", 4}})}));
    Load({CanvasObject("Screen", 0, cells)});
    const auto image = Frame();
    // Each cell's ink as rows of 0/1, cropped to where it has ink.
    auto ink = [&](std::size_t i) {
        // The same arithmetic as the cell placement above, less half a cell; the two must change
        // together. For i = 2 the left edge is width / 2 - 32.
        const int left = width / 2 - 80 + 32 * static_cast<int>(i) - 16, bottom = height / 2 - 20;
        std::vector<std::string> rows;
        for (int y = bottom; y < bottom + 40; ++y) {
            std::string row;
            for (int x = left; x < left + 32; ++x) row += image->GetPixel(x, y).r > 0.5f ? '1' : '0';
            // Only empty rows are dropped. Columns keep their full 32 pixels, so a shape's height
            // in the cell does not matter but its horizontal place does.
            if (row.find('1') != std::string::npos) rows.push_back(row);
        }
        return rows;
    };
    const auto box = ink(0);
    // Without a visible box to compare with, the inequality checks below would prove nothing.
    ASSERT_FALSE(box.empty()) << "the missing-glyph box is drawn";
    for (std::size_t i = 1; i < characters.size(); ++i) {
        SCOPED_TRACE(characters[i]);
        const auto glyph = ink(i);
        EXPECT_FALSE(glyph.empty());
        EXPECT_NE(glyph, box) << "not the missing-glyph box";
        // Comparing each pair also catches several characters being drawn as one and the same
        // substitute shape.
        for (std::size_t j = 1; j < i; ++j) EXPECT_NE(glyph, ink(j)) << "unlike " << characters[j];
    }
}

// Screen pictures and labels go out in few draws, yet each shows as if drawn in
// order: a picture moves to an earlier draw of its kind only past nothing it covers.
TEST_F(UiRendering, ScreenGraphicsBatchWithoutChangingWhatCoversWhat) {
    AddCamera(Color::Black());
    Json children = Json::array();
    // Cells are 24 wide and 30 apart, so they do not overlap. Each label spans -29 to -15 below
    // its cell's centre while the cell ends at -12, so no label touches a picture and all labels
    // can share a draw.
    for (int i = 0; i < 6; ++i)
        children.push_back(Node("Cell" + std::to_string(i), {Centred({24, 24}, {-75 + 30 * i, 100}), Part("Image", {{"color", "red"}})},
                                {Node("Label" + std::to_string(i), {Centred({30, 14}, {0, -22}), Part("Text", {{"text", "Hi"}, {"fontSize", 10}})})}));
    // The three big pictures overlap in a chain: they span -30 to 30, -10 to 50 and 10 to 70
    // around the centre. The first covers no label and can join the red cells' draw.
    children.push_back(Node("Under", {Centred({60, 60}), Part("Image", {{"color", "red"}})}));
    children.push_back(Node("Middle", {Centred({60, 60}, {20, 0}), Part("Image")}));  // its own picture: a draw of another kind
    // Of the same kind as the red pictures, but it covers part of the blue one, so moving it into
    // their earlier draw would put it underneath.
    children.push_back(Node("Top", {Centred({60, 60}, {40, 0}), Part("Image", {{"color", "green"}})}));
    Load({CanvasObject("Screen", 0, children)});
    auto blue = std::make_shared<Texture2D>(1, 1, Color::Blue());
    Get<Image>("Middle").sprite = Sprite::Create(blue);
    const auto image = Frame();
    // Read straight after the frame, since the count belongs to what was drawn last.
    EXPECT_LE(Graphics::drawCalls(), 4) << "15 graphics: the red pictures, the labels, the blue one, the green one";
    const int cx = width / 2, cy = height / 2;
    // The three probes hit one, two and three stacked pictures: -25 is only in the first, +5 in
    // the first two, +25 in all of them.
    EXPECT_TRUE(Near(image->GetPixel(cx - 25, cy), Color::Red()));
    EXPECT_TRUE(Near(image->GetPixel(cx + 5, cy), Color::Blue())) << "the blue picture over the red one";
    EXPECT_TRUE(Near(image->GetPixel(cx + 25, cy), Color::Green())) << "the green picture over the blue one, as drawn in order";
    EXPECT_TRUE(Near(image->GetPixel(cx - 75, cy + 100), Color::Red()));
}

TEST_F(UiRendering, WorldSpaceCanvasesAreDrawnByTheCamerasThatSeeThem) {
    Camera& camera = AddCamera(Color::Black());
    // This canvas is an object in the world, 4 x 4 in world units, so the camera's view decides
    // where it appears and the frame's corner stays empty.
    Load({Node("Board", {Centred({4, 4}), Part("Canvas", {{"renderMode", 2}}), Part("Image", {{"color", "green"}})})});
    EXPECT_TRUE(Near(At(width / 2, height / 2), Color::Green()));
    EXPECT_TRUE(Near(At(3, 3), Color::Black()));
    // ~1 clears bit 0 and keeps every other layer.
    camera.cullingMask = ~1;  // the board is on layer 0
    EXPECT_TRUE(Near(At(width / 2, height / 2), Color::Black()));
}

}  // namespace
