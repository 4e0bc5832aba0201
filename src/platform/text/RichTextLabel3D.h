#pragma once
// A rich-text label standing in the scene (a 3D label): markup laid out in a box
// in the object's XY plane (centred on the object, one point being a tenth of a
// world unit), drawn facing -z, with the link under a pointer found through the
// same layout.
#include <memory>
#include <string>
#include <utility>

#include "platform/engine/render/Camera.h"
#include "platform/engine/render/Renderer.h"
#include "platform/text/RichTextBlock.h"

namespace text {

class RichTextLabel3D : public engine::Renderer {
public:
    static void Describe(engine::TypeBuilder<RichTextLabel3D>& t);
    RichTextLabel3D();

    /// World units per point of font size.
    static constexpr float unitsPerPoint = 0.1f;

    std::string text;
    /// The font of the label (a bundle's font asset); null: the default system font.
    std::shared_ptr<engine::Font> font;
    float fontSize = 36;
    bool enableAutoSizing = false;
    float fontSizeMin = 18;
    float fontSizeMax = 72;
    float characterSpacing = 0;
    engine::TextAlignment alignment = engine::TextAlignment::TopLeft;
    bool enableWordWrapping = true;
    engine::Color color = engine::Color::White();
    /// Box width and height in points (0: unbounded).
    engine::Vector2 boxSize{200, 50};

    /// Replaces the text (an operation events call, e.g. a pebble count).
    void SetText(std::string value) { text = std::move(value); }
    /// The text without markup.
    std::string GetParsedText();
    /// The layout as it is drawn (in points, from the box's top-left, y up).
    const engine::TextLayoutResult& Layout();
    /// The identifier of the link under a screen point seen from a camera (the
    /// main camera when null), or "" when there is none.
    std::string FindLinkUnderPointer(engine::Vector2 screenPoint, const engine::Camera* camera = nullptr);
    /// The link at a point of the object's local XY plane (world units), or "".
    std::string FindLinkAt(engine::Vector2 localPoint);

    void DrawGeometry(engine::Material& material, const engine::CameraView& view, int pass) override;

private:
    /// Brings the block up to date with the fields.
    RichTextBlock& Block();
    /// Box coordinates (points, top-left origin) to the object's local space.
    engine::Matrix4x4 BoxToLocal() const;

    RichTextBlock block_;
};

}  // namespace text
