/*
 * Packs glyph bitmaps left to right on shelves, stacks the shelves upwards on a page and opens a
 * new page when one is full. Get looks in the cache first; on a miss the font rasterises the
 * character and Pack copies it in. Only the last page is ever filled, and the shelf fields
 * describe that page.
 */
#include "platform/engine/render/GlyphAtlas.h"

#include <algorithm>

namespace engine {
namespace {

constexpr int padding = 1;  // keeps bilinear sampling from reading a neighbour

}  // namespace

GlyphAtlas::GlyphAtlas(const std::shared_ptr<Font>& font, int pageSize) : font_(font), pageSize_(pageSize) {}

GlyphAtlas& GlyphAtlas::For(const std::shared_ptr<Font>& font) {
    // Atlases of fonts that are gone (a bundle's font unloaded) are dropped with their pages.
    static std::map<const Font*, std::unique_ptr<GlyphAtlas>> atlases;
    // Must run before the lookup: a new font may be allocated at a dead font's address and would
    // otherwise get its glyphs.
    std::erase_if(atlases, [](const auto& entry) { return entry.second->font_.expired(); });
    auto& atlas = atlases[font.get()];
    if (!atlas) atlas = std::make_unique<GlyphAtlas>(font);
    return *atlas;
}

const AtlasGlyph& GlyphAtlas::Get(char32_t character, FontStyle style, int pixelSize) {
    const auto key = std::make_tuple(character, style.bold, style.italic, pixelSize);
    if (auto found = glyphs_.find(key); found != glyphs_.end()) return found->second;
    const std::shared_ptr<Font> font = font_.lock();
    // Blank results are cached too, and map nodes do not move, so returned references survive
    // later insertions.
    return glyphs_.emplace(key, Pack(font ? font->Rasterize(character, style, pixelSize) : GlyphBitmap{})).first->second;
}

AtlasGlyph GlyphAtlas::Pack(const GlyphBitmap& bitmap) {
    AtlasGlyph glyph;
    const int w = std::min(bitmap.width, pageSize_ - 2 * padding), h = std::min(bitmap.height, pageSize_ - 2 * padding);
    if (w <= 0 || h <= 0) return glyph;
    // With 1024-pixel pages, shelfX_ 1000 and w 30 give 1031, so the glyph starts a new shelf.
    if (shelfX_ + w + padding > pageSize_) {  // next shelf
        shelfX_ = 0;
        shelfY_ += shelfHeight_ + padding;
        shelfHeight_ = 0;
    }
    if (pages_.empty() || shelfY_ + h + padding > pageSize_) {  // next page
        pages_.push_back(std::make_shared<Texture2D>(pageSize_, pageSize_, Color{1, 1, 1, 0}));
        if (const auto font = font_.lock()) pages_.back()->name = "glyphs " + font->familyName();
        shelfX_ = shelfY_ = shelfHeight_ = 0;
    }
    const int x = shelfX_ + padding, y = shelfY_ + padding;
    Texture2D& page = *pages_.back();
    for (int row = 0; row < h; ++row)  // bitmap rows run top down, page rows bottom up
        for (int col = 0; col < w; ++col)
            page.SetPixel(x + col, y + h - 1 - row, {1, 1, 1, bitmap.pixels[row * bitmap.width + col] / 255.0f});
    page.Apply();
    shelfX_ += w + padding;
    shelfHeight_ = std::max(shelfHeight_, h);
    glyph.page = pages_.size() - 1;
    glyph.uvMin = Vector2(x, y) / static_cast<float>(pageSize_);
    glyph.uvMax = Vector2(x + w, y + h) / static_cast<float>(pageSize_);
    glyph.offset = {bitmap.left, bitmap.top};
    glyph.size = {w, h};
    return glyph;
}

}  // namespace engine
