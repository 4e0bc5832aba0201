#include "platform/text/RichTextBlock.h"

namespace text {

RichTextBlock::RichTextBlock(std::shared_ptr<engine::Font> font)
    : font_(font ? std::move(font) : engine::Font::Default()) {}

void RichTextBlock::SetText(std::string markup) {
    if (markup == markup_) return;
    markup_ = std::move(markup);
    parsedValid_ = layoutValid_ = false;
}

void RichTextBlock::SetSettings(const engine::TextLayoutSettings& settings) {
    if (settings == settings_) return;
    settings_ = settings;
    layoutValid_ = false;
}

const RichText& RichTextBlock::Parsed() {
    if (!parsedValid_) {
        parsed_ = RichText::Parse(markup_);
        parsedValid_ = true;
    }
    return parsed_;
}

const engine::TextLayoutResult& RichTextBlock::Layout() {
    if (!layoutValid_) {
        layout_ = font_ ? engine::TextLayout::Build(*font_, Parsed().runs, settings_) : engine::TextLayoutResult{};
        layoutValid_ = true;
    }
    return layout_;
}

std::string RichTextBlock::FindLinkAt(engine::Vector2 point) {
    const auto& layout = Layout();
    const int glyph = engine::TextLayout::GlyphAt(layout, point);
    if (glyph < 0) return {};
    const int link = Parsed().runs[layout.glyphs[glyph].run].style.link;
    return link < 0 ? std::string() : parsed_.links[link];
}

}  // namespace text
