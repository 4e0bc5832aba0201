/*
 * Packs the letters A to Z into 64-pixel atlas pages and compares each one with those placed
 * before it, then checks reuse and blanks. Rectangles are rebuilt from the texture coordinates,
 * and ink is counted in the page itself, so the coordinates and the copied pixels are tested
 * together.
 */
#include "platform/engine/render/GlyphAtlas.h"

#include <gtest/gtest.h>

namespace {

using namespace engine;

TEST(GlyphAtlas, PacksGlyphsWithoutOverlapAcrossPages) {
    auto font = Font::Default();
    if (!font) GTEST_SKIP() << "no system font (install fonts-dejavu-core)";
    GlyphAtlas atlas(font, 64);
    struct Placed {
        std::size_t page;
        glm::ivec4 rect;  // x0, y0, x1, y1 in page pixels
    };
    std::vector<Placed> placed;
    for (char32_t c = 'A'; c <= 'Z'; ++c) {
        const AtlasGlyph& g = atlas.Get(c, {c % 2 == 0, c % 3 == 0}, 20);
        ASSERT_GT(g.size.x, 0) << static_cast<char>(c);
        // Coordinates are fractions of the 64-pixel page: 0.25 to 0.40625 becomes 16 to 26, a
        // width of 10. Rounding keeps a product just under 26 from being cut to 25.
        const glm::ivec4 rect(glm::round(Vector4(g.uvMin * 64.0f, g.uvMax * 64.0f)));
        EXPECT_EQ(rect.z - rect.x, static_cast<int>(g.size.x));
        EXPECT_TRUE(rect.x >= 0 && rect.y >= 0 && rect.z <= 64 && rect.w <= 64);
        for (const Placed& other : placed) {
            // The far edge is exclusive, so a glyph ending at 26 and another starting at 26 count
            // as apart.
            const bool apart = other.page != g.page || rect.z <= other.rect.x || other.rect.z <= rect.x ||
                               rect.w <= other.rect.y || other.rect.w <= rect.y;
            EXPECT_TRUE(apart) << "glyph " << static_cast<char>(c) << " overlaps another";
        }
        int ink = 0;
        const Texture2D& page = *atlas.pages()[g.page];
        for (int y = rect.y; y < rect.w; ++y)
            for (int x = rect.x; x < rect.z; ++x) ink += page.GetPixel(x, y).a > 0.5f;
        EXPECT_GT(ink, 5) << "the glyph's coverage was copied in";
        placed.push_back({g.page, rect});
    }
    EXPECT_GT(atlas.pages().size(), 1u) << "small pages fill up and more are added";
    EXPECT_EQ(&atlas.Get('A', {}, 20), &atlas.Get('A', {}, 20)) << "each glyph is packed once";
    EXPECT_EQ(atlas.Get(' ', {}, 20).size, Vector2(0)) << "blank characters take no room";
}

}  // namespace
