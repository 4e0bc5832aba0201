#pragma once
// A block of rich text as a label holds it: the markup, the layout settings, and
// the parsed runs and placed characters, rebuilt only when something changed.
// Drawing and finding the link under a pointer both read the same layout.
#include <memory>
#include <string>

#include "platform/engine/render/Font.h"
#include "platform/engine/render/Material.h"
#include "platform/engine/render/TextLayout.h"
#include "platform/engine/render/TextMeshBuilder.h"
#include "platform/text/RichText.h"

namespace text {

class RichTextBlock {
public:
    /// Uses the given font, or the default system font when null.
    explicit RichTextBlock(std::shared_ptr<engine::Font> font = nullptr);

    /// The markup shown.
    const std::string& text() const { return markup_; }
    void SetText(std::string markup);
    /// Changes the font (null: the default system font).
    void SetFont(std::shared_ptr<engine::Font> font);
    /// The layout settings (font size, auto size, spacing, alignment, box).
    const engine::TextLayoutSettings& settings() const { return settings_; }
    void SetSettings(const engine::TextLayoutSettings& settings);

    /// The parsed markup.
    const RichText& Parsed();
    /// The placed characters; empty when no font could be loaded.
    const engine::TextLayoutResult& Layout();
    /// The font used (null when none could be loaded).
    const std::shared_ptr<engine::Font>& font() const { return font_; }

    /// The identifier of the link whose characters hold a point in box
    /// coordinates (top-left origin, y up), or "" when there is none.
    std::string FindLinkAt(engine::Vector2 point);

    /// Draws the text with the current view: box coordinates are placed by
    /// model, runs without a colour take color, and glyphs are rasterised for
    /// pixelsPerUnit screen pixels per box unit. The material's shader is used
    /// ("Sprites/Default" when none is given), in a pass of it; its "_MainTex" is the glyph page.
    void Draw(const engine::Matrix4x4& model, engine::Color color, float pixelsPerUnit,
              engine::Material* material = nullptr, int pass = 0);

private:
    std::shared_ptr<engine::Font> font_;
    std::string markup_;
    engine::TextLayoutSettings settings_;
    RichText parsed_;
    engine::TextLayoutResult layout_;
    bool parsedValid_ = false, layoutValid_ = false;
    // The quads of the last draw and what they were built for.
    std::vector<engine::TextMeshPart> meshes_;
    engine::Color meshColor_;
    float meshPixelsPerUnit_ = 0;
    bool meshesValid_ = false;
};

/// The layout settings of a label's style fields, laid out in a box.
template <class Label>
engine::TextLayoutSettings LabelLayout(const Label& label, engine::Vector2 boxSize) {
    engine::TextLayoutSettings s;
    s.fontSize = label.fontSize;
    s.enableAutoSizing = label.enableAutoSizing;
    s.fontSizeMin = label.fontSizeMin;
    s.fontSizeMax = label.fontSizeMax;
    s.characterSpacing = label.characterSpacing;
    s.alignment = label.alignment;
    s.wordWrap = label.enableWordWrapping;
    s.boxSize = boxSize;
    return s;
}

}  // namespace text
