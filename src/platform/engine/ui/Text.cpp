/*
 * Gathers a label's fields into layout settings and measures the height its text needs. Measuring
 * goes through UsedFont and LayoutSettings, so the label's own font, wrapping and line limit count
 * in the result.
 */
#include "platform/engine/ui/Text.h"

#include "platform/engine/TypeBuilder.h"
#include "platform/engine/render/Font.h"
#include "platform/engine/ui/RectTransform.h"

namespace engine {

void Text::Describe(TypeBuilder<Text>& t) {
    t.Base<Graphic>();
    PAGELUME_FIELDS(t, text, font, fontSize, alignment, enableAutoSizing, fontSizeMin, fontSizeMax, enableWordWrapping,
                    maxLines, clipToRect, keepEndInView);
}

std::shared_ptr<Font> Text::UsedFont() const { return font ? font : Font::Default(); }

TextLayoutSettings Text::LayoutSettings(Vector2 boxSize) const {
    TextLayoutSettings s;
    s.fontSize = fontSize;
    s.enableAutoSizing = enableAutoSizing;
    s.fontSizeMin = fontSizeMin;
    s.fontSizeMax = fontSizeMax;
    s.alignment = alignment;
    s.wordWrap = enableWordWrapping;
    s.boxSize = boxSize;
    s.maxLines = maxLines;
    s.clip = clipToRect;
    s.keepEndInView = keepEndInView;
    return s;
}

bool Text::PreferredSize(const RectTransform& rect, Vector2& size) const {
    const std::shared_ptr<Font> used = UsedFont();
    if (!used) return false;
    // GetParsedText is virtual, so a label with markup is measured by the text a reader sees. The
    // rectangle's width is kept and only the height comes from the layout; without a font there is
    // no size to report.
    const TextRun run{GetParsedText(), {}};
    const float width = rect.rect().width;
    size = {width, TextLayout::Build(*used, std::span(&run, 1), LayoutSettings({width, 0})).size.y};
    return true;
}

}  // namespace engine
