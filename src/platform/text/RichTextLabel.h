#pragma once
// A rich-text label on a canvas: a Text whose text is markup, laid out in its
// rectangle with the settings of every Text and character spacing; it draws the runs' colours, bold and italic, and
// finds the link under a pointer through the same layout.
#include <string>

#include "platform/engine/ui/Text.h"
#include "platform/text/RichTextBlock.h"

namespace text {

class RichTextLabel : public engine::Text {
public:
    static void Describe(engine::TypeBuilder<RichTextLabel>& t);
    RichTextLabel();

    /// Extra space after each character, in hundredths of an em.
    float characterSpacing = 0;

    std::string GetParsedText() const override;
    std::string FindLinkUnderPointer(engine::Vector2 screenPoint) override;
    /// The layout as drawn: in the rectangle's units, from its top-left corner, y up.
    const engine::TextLayoutResult& Layout();
    /// The link at a point of the rectangle's local space, or "".
    std::string FindLinkAt(engine::Vector2 localPoint);

    /// Draws it (the canvas renderer calls this).
    void Draw(engine::Material& material, float pixelsPerUnit);

private:
    /// Brings the block up to date with the fields and the rectangle.
    RichTextBlock& Block();
    /// The rectangle's top-left corner in local space.
    engine::Vector2 TopLeft() const;

    mutable RichTextBlock block_;
};

}  // namespace text
