#pragma once
// A text label on a canvas. This one shows its text as written; a rich-text
// label derives from it and reads markup (tags, links), overriding the two
// queries below, so every control and screen that holds a Text works with both.
#include <memory>
#include <string>

#include "platform/engine/render/TextAlignment.h"
#include "platform/engine/render/TextLayout.h"
#include "platform/engine/ui/Graphic.h"
#include "platform/engine/ui/LayoutController.h"

namespace engine {

class Font;

class Text : public Graphic, public LayoutController {
public:
    static void Describe(TypeBuilder<Text>& t);

    std::string text;
    /// The font of the label (a bundle's font asset); null: the default system font.
    std::shared_ptr<Font> font;
    /// Canvas units per em.
    float fontSize = 36;
    /// Where the text sits in its rectangle (0 top-left ... 4 centre ... 8 bottom-right).
    TextAlignment alignment = TextAlignment::TopLeft;
    /// Pick the largest size in [fontSizeMin, fontSizeMax] at which the text fits its rectangle.
    bool enableAutoSizing = false;
    float fontSizeMin = 18;
    float fontSizeMax = 72;
    bool enableWordWrapping = true;
    /// Lines at most (0: any); cut text ends with "…".
    int maxLines = 0;
    /// What leaves the rectangle is not drawn.
    bool clipToRect = false;
    /// A line wider than the rectangle shows its end (a one-line field's text while typing).
    bool keepEndInView = false;

    /// The font the label draws with: its own, else the default one (null when none loads).
    std::shared_ptr<Font> UsedFont() const;
    /// The layout settings of these fields for a box of that size.
    TextLayoutSettings LayoutSettings(Vector2 boxSize) const;
    /// Its rectangle's width and the height its text takes at that width (so a
    /// content size fitter makes a scrollable text as tall as its text).
    bool PreferredSize(const RectTransform& rect, Vector2& size) const override;

    /// The text as a reader sees it (a rich-text label drops its markup).
    virtual std::string GetParsedText() const { return text; }
    /// The identifier of the link under a screen point, or "" (plain text has none).
    virtual std::string FindLinkUnderPointer(Vector2 screenPoint) { return ""; }
};

}  // namespace engine
