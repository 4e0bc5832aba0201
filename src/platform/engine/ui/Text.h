#pragma once
// A text label on a canvas. This one shows its text as written; a rich-text
// label derives from it and reads markup (tags, links), overriding the two
// queries below, so every control and screen that holds a Text works with both.
#include <string>

#include "platform/engine/render/TextAlignment.h"
#include "platform/engine/ui/Graphic.h"

namespace engine {

class Text : public Graphic {
public:
    static void Describe(TypeBuilder<Text>& t);

    std::string text;
    /// Canvas units per em.
    float fontSize = 36;
    /// Where the text sits in its rectangle (0 top-left ... 4 centre ... 8 bottom-right).
    TextAlignment alignment = TextAlignment::TopLeft;

    /// The text as a reader sees it (a rich-text label drops its markup).
    virtual std::string GetParsedText() const { return text; }
    /// The identifier of the link under a screen point, or "" (plain text has none).
    virtual std::string FindLinkUnderPointer(Vector2 screenPoint) { return ""; }
};

}  // namespace engine
