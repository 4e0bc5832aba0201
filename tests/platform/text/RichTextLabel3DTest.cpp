/*
 * Checks a markup label drawn in world space: its parsed text, the links found under a screen
 * position, and the colour of the rendered pixels. The fixture puts a camera and a label into a
 * fresh scene, and ScreenOf turns a glyph index into the screen position that the test hands to
 * the link lookup or compares with pixels. It reads the label's layout and transform on each call,
 * so it follows a label that was turned or given new text.
 */
#include "platform/text/RichTextLabel3D.h"

#include "platform/engine/render/RenderWorldFixture.h"

namespace {

using namespace engine;

class RichTextLabel3DTest : public RenderWorldFixture {
protected:
    void SetUp() override {
        RenderWorldFixture::SetUp();
        if (IsSkipped()) return;
        camera = &AddCamera(Color::Black());
        camera->sceneObject().tag = "MainCamera";
        auto& object = CreateObject("Label");
        object.transform().SetPosition({0, 0, 0});
        label = object.AddComponent<text::RichTextLabel3D>();
        // Glyphs already laid out or a default font are enough to go on. The skip has to come
        // last, as it leaves SetUp at once.
        if (!label->Layout().glyphs.empty() || Font::Default()) return;
        GTEST_SKIP() << "no system font (install fonts-dejavu-core)";
    }

    // Where a character's cell centre appears on the screen.
    Vector2 ScreenOf(size_t glyph) {
        const auto& g = label->Layout().glyphs.at(glyph);
        const Vector2 box = (g.cellMin + g.cellMax) * 0.5f;
        const float k = text::RichTextLabel3D::unitsPerPoint;
        // Layout points start at the box's top left corner with y falling below zero downwards.
        // For a 100 x 30 box, layout (0, 0) becomes local (-50k, 15k).
        const Vector3 local(-label->boxSize.x / 2 * k + box.x * k, label->boxSize.y / 2 * k + box.y * k, 0);
        return Vector2(camera->WorldToScreenPoint(label->transform().TransformPoint(local)));
    }

    Camera* camera = nullptr;
    text::RichTextLabel3D* label = nullptr;
};

TEST_F(RichTextLabel3DTest, DrawsItsMarkupAndFindsLinksUnderThePointer) {
    label->text = "<link=\"about\">About</link> <color=yellow>us</color>";
    label->fontSize = 20;
    label->boxSize = {100, 30};
    label->alignment = TextAlignment::Center;
    EXPECT_EQ(label->GetParsedText(), "About us");

    // Glyph indices follow the parsed text, without the tags: in "About us" 1 is 'b', 5 the space
    // and 6 the 'u'.
    EXPECT_EQ(label->FindLinkUnderPointer(ScreenOf(1)), "about");
    EXPECT_EQ(label->FindLinkUnderPointer(ScreenOf(6)), "") << "'us' is not a link";
    EXPECT_EQ(label->FindLinkUnderPointer({2, 2}), "");

    label->transform().SetEulerAngles({0, 30, 0});  // turned: the pointer still finds it
    EXPECT_EQ(label->FindLinkUnderPointer(ScreenOf(2)), "about");
    label->transform().SetEulerAngles({0, 0, 0});

    const auto image = Frame();
    const Vector2 us = (ScreenOf(6) + ScreenOf(7)) * 0.5f;
    int yellow = 0, elsewhere = 0;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const Color c = image->GetPixel(x, y);
            // Yellow is counted by its distance from the middle of "us", so colour leaking onto
            // "About" would land in `elsewhere`.
            if (c.r > 0.6f && c.g > 0.6f && c.b < 0.3f) (glm::distance(Vector2(x, y), us) < 40 ? yellow : elsewhere)++;
        }
    EXPECT_GT(yellow, 20);
    EXPECT_EQ(elsewhere, 0);
}

}  // namespace
