/*
 * Checks the markup label on a UI canvas, from a scene description to pixels. The scene is loaded
 * from node data, then the test asks the label for its plain text, for links at glyph positions
 * and for the colours in a rendered frame. ScreenOf links the two halves: the same glyph centre
 * serves as a pointer position and as the place to look for coloured pixels.
 */
#include "platform/text/RichTextLabel.h"

#include "platform/engine/render/RenderWorldFixture.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/UiDocument.h"
#include "platform/text/TextComponents.h"

namespace {

using namespace engine;
using namespace uitest;

class RichTextLabelTest : public RenderWorldFixture {
protected:
    void SetUp() override {
        RenderWorldFixture::SetUp();
        if (IsSkipped()) return;
        if (!Font::Default()) GTEST_SKIP() << "no system font (install fonts-dejavu-core)";
        // The scene below names its component by the string "RichTextLabel", so the type must be
        // registered before Load runs.
        text::RegisterTextComponents(TypeRegistry::Global());
        AddCamera(Color::Black());
    }

    // Where a character's cell centre lies on the screen (screen-space canvas: world units are pixels).
    Vector2 ScreenOf(text::RichTextLabel& label, size_t glyph) {
        const auto& g = label.Layout().glyphs.at(glyph);
        const Rect r = label.rectTransform()->rect();
        // Layout starts at the top left with y negative downwards, while the rect's y is its
        // bottom edge, hence the added height.
        const Vector2 local = Vector2(r.x, r.y + r.height) + (g.cellMin + g.cellMax) * 0.5f;
        return Vector2(label.transform().TransformPoint(Vector3(local, 0)));
    }
};

TEST_F(RichTextLabelTest, DrawsMarkupOnACanvasAndFindsLinksUnderThePointer) {
    Load({CanvasObject("Screen", 0,
                       {Node("Label", {Centred({180, 80}),
                                       Part("RichTextLabel", {{"text", "Read <link=\"faq\"><b>FAQ</b></link>\n<color=yellow>now</color>"},
                                                              {"fontSize", 28},
                                                              {"alignment", 4}})})})});
    auto& label = Get<text::RichTextLabel>("Label");
    EXPECT_EQ(label.GetParsedText(), "Read FAQ\nnow");
    // In "Read FAQ\nnow" glyph 6 is the 'A' of the link and 1 the 'e' of "Read".
    EXPECT_EQ(label.FindLinkUnderPointer(ScreenOf(label, 6)), "faq");
    EXPECT_EQ(label.FindLinkUnderPointer(ScreenOf(label, 1)), "") << "'Read' is no link";
    EXPECT_EQ(label.FindLinkUnderPointer({2, 2}), "");

    const auto image = Frame();
    // The line break takes index 8, so 10 is the 'o' in the middle of "now".
    const Vector2 now = ScreenOf(label, 10);
    int yellowNear = 0, yellowElsewhere = 0, white = 0;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const Color c = image->GetPixel(x, y);
            if (c.r > 0.6f && c.g > 0.6f && c.b < 0.3f) (glm::distance(Vector2(x, y), now) < 40 ? yellowNear : yellowElsewhere)++;
            if (c.r > 0.7f && c.g > 0.7f && c.b > 0.7f) ++white;
        }
    EXPECT_GT(yellowNear, 30) << "'now' is yellow";
    EXPECT_EQ(yellowElsewhere, 0);
    EXPECT_GT(white, 100) << "the first line is the label's white";

    label.color = {1, 1, 1, 0};  // a fading label: its runs fade with it
    // The first image was taken before the colour changed, so a new frame is drawn. `now` still
    // holds, as a colour change moves no glyph.
    const auto faded = Frame();
    EXPECT_TRUE(Near(faded->GetPixel(int(now.x), int(now.y)), Color::Black()));
}

}  // namespace
