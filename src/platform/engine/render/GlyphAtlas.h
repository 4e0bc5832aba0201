#pragma once
// Rasterised characters of one font packed into texture pages (white with the
// glyph's coverage as alpha), added as text asks for them.
#include <map>
#include <memory>
#include <tuple>
#include <vector>

#include "platform/engine/Math.h"
#include "platform/engine/render/Font.h"
#include "platform/engine/render/Texture2D.h"

namespace engine {

/// Where a character sits in the atlas and how it sits on the pen.
struct AtlasGlyph {
    std::size_t page = 0;
    Vector2 uvMin{0}, uvMax{0};
    Vector2 offset{0};  ///< top-left of the bitmap from the pen, in pixels, y up
    Vector2 size{0};    ///< bitmap size in pixels (0 for blank characters)
};

class GlyphAtlas {
public:
    /// An empty atlas of a font with square pages of that many pixels a side.
    explicit GlyphAtlas(const std::shared_ptr<Font>& font, int pageSize = 1024);
    /// The shared atlas of a font.
    static GlyphAtlas& For(const std::shared_ptr<Font>& font);

    /// A character at a pixel size (rasterised and packed on first use).
    const AtlasGlyph& Get(char32_t character, FontStyle style, int pixelSize);
    /// The texture pages.
    const std::vector<std::shared_ptr<Texture2D>>& pages() const { return pages_; }

private:
    AtlasGlyph Pack(const GlyphBitmap& bitmap);

    std::weak_ptr<Font> font_;  // the atlas does not keep its font alive
    int pageSize_;
    std::vector<std::shared_ptr<Texture2D>> pages_;
    int shelfX_ = 0, shelfY_ = 0, shelfHeight_ = 0;
    std::map<std::tuple<char32_t, bool, bool, int>, AtlasGlyph> glyphs_;
};

}  // namespace engine
