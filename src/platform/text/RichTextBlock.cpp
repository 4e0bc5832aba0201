/*
 * Caches the stages from markup to drawn text: parsed runs, layout, then meshes. Each stage is
 * rebuilt on demand when its flag is down, and asks the earlier one for its input. A setter clears
 * the flags of the stages its value feeds, so a new stage or setting must clear every later flag
 * as well.
 */
#include "platform/text/RichTextBlock.h"

#include "platform/engine/render/Graphics.h"

namespace text {

RichTextBlock::RichTextBlock(std::shared_ptr<engine::Font> font)
    : font_(font ? std::move(font) : engine::Font::Default()) {}

void RichTextBlock::SetFont(std::shared_ptr<engine::Font> font) {
    if (!font) font = engine::Font::Default();
    if (font == font_) return;
    font_ = std::move(font);
    // The parsed runs do not depend on the font and stay valid.
    layoutValid_ = meshesValid_ = false;
}

void RichTextBlock::SetText(std::string markup) {
    if (markup == markup_) return;
    markup_ = std::move(markup);
    parsedValid_ = layoutValid_ = meshesValid_ = false;
}

void RichTextBlock::SetSettings(const engine::TextLayoutSettings& settings) {
    if (settings == settings_) return;
    settings_ = settings;
    layoutValid_ = meshesValid_ = false;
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
        // The default font may be missing too; the layout is then empty.
        layout_ = font_ ? engine::TextLayout::Build(*font_, Parsed().runs, settings_) : engine::TextLayoutResult{};
        layoutValid_ = true;
    }
    return layout_;
}

std::string RichTextBlock::FindLinkAt(engine::Vector2 point) {
    const auto& layout = Layout();
    const int glyph = engine::TextLayout::GlyphAt(layout, point);
    if (glyph < 0) return {};
    // A glyph's run number indexes the runs the layout was built from. The call to Parsed also
    // makes sure that parsed_ is current for the line below.
    const int link = Parsed().runs[layout.glyphs[glyph].run].style.link;
    return link < 0 ? std::string() : parsed_.links[link];
}

void RichTextBlock::Draw(const engine::Matrix4x4& model, engine::Color color, float pixelsPerUnit,
                         engine::Material* material, int pass) {
    // Colour and pixel density go into the meshes but not the layout, so changing them on each
    // draw rebuilds the meshes each time.
    if (!meshesValid_ || !(color == meshColor_) || pixelsPerUnit != meshPixelsPerUnit_) {
        meshes_ = engine::TextMeshBuilder::Build(font_, Layout(), Parsed().runs, color, pixelsPerUnit);
        meshColor_ = color;
        meshPixelsPerUnit_ = pixelsPerUnit;
        meshesValid_ = true;
    }
    // Created on the first draw and shared by all blocks; used when the caller passes no material.
    static engine::Material sprites("Sprites/Default");
    engine::ShaderProperties page;
    for (auto& part : meshes_) {
        page.SetTexture("_MainTex", part.page);
        engine::Graphics::DrawMesh(*part.mesh, model, material ? *material : sprites, &page, pass);
    }
}

}  // namespace text
