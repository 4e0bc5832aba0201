/*
 * Copies a canvas label's fields and rectangle into a RichTextBlock and answers layout, link and
 * draw requests from it. Layout(), FindLinkAt() and Draw() go through Block() first, so a changed
 * field takes effect at the next request. The block counts from the rectangle's top-left corner,
 * so TopLeft() is subtracted from incoming points and added to the drawing matrix.
 */
#include "platform/text/RichTextLabel.h"

#include <mutex>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/engine/SceneObject.h"
#include "platform/engine/TypeBuilder.h"
#include "platform/engine/World.h"
#include "platform/engine/render/CanvasRenderer.h"
#include "platform/engine/ui/EventSystem.h"
#include "platform/engine/ui/RectTransform.h"

namespace text {

void RichTextLabel::Describe(engine::TypeBuilder<RichTextLabel>& t) {
    t.Base<engine::Text>();
    PAGELUME_FIELDS(t, characterSpacing);
}

RichTextLabel::RichTextLabel() {
    static std::once_flag drawer;
    // Drawers are keyed by type, not by instance, so the first label constructed registers for all
    // of them.
    std::call_once(drawer, [] {
        engine::CanvasRenderer::SetDrawer(typeid(RichTextLabel), [](engine::Graphic& g, const engine::UiDrawContext& c) {
            // Scale enlarges glyphs on screen: 2 pixels per unit at a scale of 1.5 rasterises for
            // 3.
            static_cast<RichTextLabel&>(g).Draw(*c.material, c.pixelsPerUnit * g.transform().lossyScale().x);
        });
    });
}

RichTextBlock& RichTextLabel::Block() {
    block_.SetFont(font);
    block_.SetText(text);
    const engine::RectTransform* rt = rectTransform();
    engine::TextLayoutSettings settings = LayoutSettings(rt ? rt->rect().size() : engine::Vector2(0, 0));
    // The base class's settings are built without this class's own field, so it is added here.
    settings.characterSpacing = characterSpacing;
    block_.SetSettings(settings);
    return block_;
}

engine::Vector2 RichTextLabel::TopLeft() const {
    const engine::RectTransform* rt = rectTransform();
    if (!rt) return engine::Vector2(0);
    const engine::Rect r = rt->rect();
    // With y up, the top edge is y plus height: a rectangle at (-50, -20) sized 100 by 40 gives
    // (-50, 20).
    return {r.x, r.y + r.height};
}

std::string RichTextLabel::GetParsedText() const { return RichText::Parse(text).plainText; }

const engine::TextLayoutResult& RichTextLabel::Layout() { return Block().Layout(); }

std::string RichTextLabel::FindLinkAt(engine::Vector2 localPoint) { return Block().FindLinkAt(localPoint - TopLeft()); }

std::string RichTextLabel::FindLinkUnderPointer(engine::Vector2 screenPoint) {
    const engine::RectTransform* rt = rectTransform();
    if (!rt || !engine::World::HasCurrent()) return {};
    engine::Vector2 local;
    if (!engine::World::Current().System<engine::EventSystem>().ScreenPointToLocal(*rt, screenPoint, local)) return {};
    return FindLinkAt(local);
}

void RichTextLabel::Draw(engine::Material& material, float pixelsPerUnit) {
    const engine::Vector2 topLeft = TopLeft();
    // The shift is applied before the object's own rotation and scale, because glm::translate
    // multiplies on the right.
    const engine::Matrix4x4 model =
        glm::translate(transform().localToWorldMatrix(), engine::Vector3(topLeft, 0));
    Block().Draw(model, DrawColor(), pixelsPerUnit, &material);
}

}  // namespace text
