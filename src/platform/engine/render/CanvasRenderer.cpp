/*
 * Turns the object trees of canvases into mesh draws, through one entry for overlay canvases and
 * one for a camera's canvases. Both take the root canvases bottom first, walk each tree parents
 * before children, and hand each live graphic to the drawer found for its type. Screen-space
 * canvases are drawn together under a temporary pixel projection, and the earlier view is put back
 * afterwards; world-space canvases use the view that is already set. The drawer table, the text
 * caches and the quad in DrawRect are static and shared by all calls.
 */
#include "platform/engine/render/CanvasRenderer.h"

#include <algorithm>
#include <unordered_map>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/engine/SceneObject.h"
#include "platform/engine/Time.h"
#include "platform/engine/World.h"
#include "platform/engine/render/Camera.h"
#include "platform/engine/render/Font.h"
#include "platform/engine/render/Graphics.h"
#include "platform/engine/render/Sprite.h"
#include "platform/engine/render/TextLayout.h"
#include "platform/engine/render/TextMeshBuilder.h"
#include "platform/engine/render/UiBatcher.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/CanvasSystem.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/RawImage.h"
#include "platform/engine/ui/RectMask2D.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/Text.h"

namespace engine {
namespace {

// The quads of a plain text label, kept while what they show stays the same.
struct TextCache {
    std::string text;
    // Weak, so that this key does not itself keep a font alive. An expired pointer locks to null,
    // which cannot equal the font DrawText holds, so the quads are rebuilt.
    std::weak_ptr<Font> font;
    TextLayoutSettings settings;
    float pixelsPerUnit = 0;
    Color color;
    std::vector<TextMeshPart> parts;
    // Written by DrawText on each draw and read by PruneTextCaches to find entries gone stale.
    long long lastFrame = 0;
};

// Keyed by the graphic's InstanceId, so two labels with equal text still have an entry each.
std::unordered_map<std::uint64_t, TextCache>& TextCaches() {
    static std::unordered_map<std::uint64_t, TextCache> caches;
    return caches;
}

void DrawImage(Graphic& g, const UiDrawContext& c) {
    // The unchecked cast relies on DrawGraphic, which picks this drawer just for an Image or a
    // type derived from it.
    const auto& asset = static_cast<Image&>(g).sprite;
    if (auto sprite = std::dynamic_pointer_cast<Sprite>(asset)) {
        // DrawRect wants a corner and a size, not two corners: uvMin (0.25, 0.5) and uvMax (0.5,
        // 1) become {0.25, 0.5, 0.25, 0.5}.
        const Vector2 lo = sprite->uvMin(), hi = sprite->uvMax();
        return CanvasRenderer::DrawRect(g, c, sprite->texture, {lo, hi - lo}, g.DrawColor(), static_cast<Image&>(g).fillAmount);
    }
    // An asset that is no Sprite is shown whole as a Texture; if it is neither, the cast passes
    // null on to DrawRect.
    CanvasRenderer::DrawRect(g, c, std::dynamic_pointer_cast<Texture>(asset), {0, 0, 1, 1}, g.DrawColor(),
                             static_cast<Image&>(g).fillAmount);
}

void DrawRawImage(Graphic& g, const UiDrawContext& c) {
    const auto& raw = static_cast<RawImage&>(g);
    CanvasRenderer::DrawRect(g, c, std::dynamic_pointer_cast<Texture>(raw.texture), raw.uvRect, g.DrawColor());
}

// Plain text: the label's text as written, wrapped in its rectangle and placed by its alignment.
void DrawText(Graphic& g, const UiDrawContext& c) {
    auto& label = static_cast<Text&>(g);
    const std::shared_ptr<Font> font = label.UsedFont();
    RectTransform* rt = g.rectTransform();
    // Returning before the cache is touched leaves lastFrame as it was, so the entry of an emptied
    // label ages out.
    if (!font || !rt || label.text.empty()) return;
    const Rect rect = rt->rect();
    // The mesh is built in the label's local units, so its scale counts too: 1 pixel per world
    // unit at a scale of 2 gives glyphs for 2 pixels per local unit. Just the x scale is used.
    const float pixelsPerUnit = c.pixelsPerUnit * g.transform().lossyScale().x;
    TextCache& cache = TextCaches()[g.InstanceId()];
    const Color color = g.DrawColor();
    const TextLayoutSettings settings = label.LayoutSettings(rect.size());
    // A new entry has no parts and so gets built here. Text that yields no parts is laid out again
    // on each draw. The scale is compared exactly, so a world-space label is rebuilt whenever its
    // distance to the camera changes.
    if (cache.parts.empty() || cache.text != label.text || cache.font.lock() != font || !(cache.settings == settings) ||
        !(cache.color == color) || cache.pixelsPerUnit != pixelsPerUnit) {
        const TextRun run{label.text, {}};
        // Replacing the whole entry stores the new key together with the parts built from it; a
        // key updated without its parts would keep old quads on screen.
        cache = {label.text, font, settings, pixelsPerUnit, color, {}, 0};
        cache.parts = TextMeshBuilder::Build(font, TextLayout::Build(*font, std::span(&run, 1), settings),
                                             std::span(&run, 1), color, pixelsPerUnit);
    }
    cache.lastFrame = Time::frameCount();
    // Puts the mesh's origin at the top-left corner of the rectangle: x -50, y -10 and height 20
    // give (-50, 10, 0) in local space.
    const Matrix4x4 model = glm::translate(g.transform().localToWorldMatrix(), Vector3(rect.x, rect.y + rect.height, 0));
    ShaderProperties page;
    for (auto& part : cache.parts) {
        // Each part may use another glyph page, so the texture is set again before each draw.
        page.SetTexture("_MainTex", part.page);
        Graphics::DrawMesh(*part.mesh, model, *c.material, &page);
    }
}

std::unordered_map<std::type_index, CanvasRenderer::Drawer>& Drawers() {
    static std::unordered_map<std::type_index, CanvasRenderer::Drawer> drawers{
        {typeid(Image), DrawImage}, {typeid(RawImage), DrawRawImage}, {typeid(Text), DrawText}};
    return drawers;
}

// Drops the caches of labels not drawn for a while (destroyed or hidden).
void PruneTextCaches() {
    const long long now = Time::frameCount();
    if (now % 600 != 0) return;
    // With checks on multiples of 600, a label last drawn in frame 1000 survives frame 1200 (200
    // frames old) and is dropped in frame 1800 (800 old). If it is drawn again later, its quads
    // are simply rebuilt.
    std::erase_if(TextCaches(), [now](const auto& entry) { return now - entry.second.lastFrame > 600; });
}

// Rectangles are x, y, width, height. {0, 0, 100, 100} with {80, 50, 100, 100} gives {80, 50, 20,
// 50}. Rectangles that do not meet give a size of zero, never a negative one, and not nullopt,
// which would mean no clipping at all.
std::optional<glm::ivec4> Intersect(std::optional<glm::ivec4> a, glm::ivec4 b) {
    if (!a) return b;
    const int x0 = std::max(a->x, b.x), y0 = std::max(a->y, b.y);
    const int x1 = std::min(a->x + a->z, b.x + b.z), y1 = std::min(a->y + a->w, b.y + b.w);
    return glm::ivec4(x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0));
}

// The pixel rectangle a screen-space mask covers.
glm::ivec4 PixelRect(const RectTransform& rect) {
    // Takes the box around all four corners, so a rotated mask clips to its upright bounds.
    // Rounding goes outwards: 10.4 to 20.2 becomes 10 to 21, a width of 11.
    const auto corners = rect.GetWorldCorners();
    Vector2 lo(corners[0]), hi(corners[0]);
    for (const Vector3& p : corners) {
        lo = glm::min(lo, Vector2(p));
        hi = glm::max(hi, Vector2(p));
    }
    const glm::ivec2 a(glm::floor(lo)), b(glm::ceil(hi));
    return {a.x, a.y, b.x - a.x, b.y - a.y};
}

void DrawGraphic(Graphic& g, const UiDrawContext& context) {
    // Looks up the graphic's dynamic type, so a drawer registered for a derived type wins over the
    // fallback to its base below.
    auto found = Drawers().find(typeid(g));
    if (found == Drawers().end()) {  // a type derived from one drawn here
        if (dynamic_cast<Text*>(&g)) found = Drawers().find(typeid(Text));
        else if (dynamic_cast<Image*>(&g)) found = Drawers().find(typeid(Image));
        if (found == Drawers().end()) return;
    }
    // Set for each graphic, as the one before may have had another clip; nullopt lifts it. Both
    // are set because a drawer may go through the batcher or straight to Graphics.
    UiBatcher::SetClip(context.clip);
    Graphics::SetScissor(context.clip);
    found->second(g, context);
}

// The context is a copy on purpose: a mask narrows the clip for its own object and the objects
// below it, while its siblings keep the parent's clip.
void DrawTree(const SceneObject& object, UiDrawContext context, bool screenSpace) {
    if (!object.activeInHierarchy()) return;
    if (screenSpace) {
        const auto* mask = object.GetComponent<RectMask2D>();
        const auto* rect = object.GetComponent<RectTransform>();
        // PixelRect reads world corners as pixels, which holds just for screen-space canvases,
        // hence the test above.
        if (mask && rect && mask->IsActiveAndEnabled()) context.clip = Intersect(context.clip, PixelRect(*rect));
    }
    for (const auto& component : object.components())
        if (auto* g = dynamic_cast<Graphic*>(component.get()); g && g->IsActiveAndEnabled() && !g->IsDestroying())
            DrawGraphic(*g, context);
    // Children come after the object's own graphics and in order, so later ones cover earlier
    // ones.
    for (const Transform* child : object.transform().children()) DrawTree(child->sceneObject(), context, screenSpace);
}

// Draws screen-space canvases in pixels: world units are screen pixels there.
void DrawScreenSpace(const std::vector<Canvas*>& canvases) {
    if (canvases.empty()) return;
    const ViewState previous = Graphics::view();
    const glm::ivec2 size = Graphics::TargetSize();
    ViewState pixels;
    // Puts (0, 0) at the bottom-left of the target and its size at the top-right; the wide depth
    // range keeps graphics moved along z from being cut off.
    pixels.projection = glm::orthoNO(0.0f, float(size.x), 0.0f, float(size.y), -10000.0f, 10000.0f);
    Graphics::SetView(pixels);
    static Material overlay("UI/Default");
    UiDrawContext context{&overlay, 1, std::nullopt};
    UiBatcher::Begin();
    for (Canvas* canvas : canvases) DrawTree(canvas->sceneObject(), context, true);
    // End comes while the pixel view is still set; the scissor is lifted and the caller's view
    // restored just after it.
    UiBatcher::End();
    Graphics::SetScissor(std::nullopt);
    Graphics::SetView(previous);
}

// The enabled root canvases, lowest first (the order they are drawn in).
std::vector<Canvas*> CanvasesBottomFirst() {
    if (!World::HasCurrent()) return {};
    auto* system = World::Current().FindSystem<CanvasSystem>();
    if (!system) return {};
    std::vector<Canvas*> canvases = system->RootCanvasesTopFirst();
    std::reverse(canvases.begin(), canvases.end());
    return canvases;
}

}  // namespace

void CanvasRenderer::SetDrawer(std::type_index type, Drawer drawer) { Drawers()[type] = std::move(drawer); }

void CanvasRenderer::DrawOverlayCanvases() {
    PruneTextCaches();
    std::vector<Canvas*> overlays;
    for (Canvas* c : CanvasesBottomFirst()) {
        // A canvas meant for a camera that is unset or gone is drawn as an overlay, so it does not
        // vanish with its camera.
        const bool cameraless = c->renderMode == RenderMode::ScreenSpaceCamera && !c->worldCamera.alive();
        if (c->renderMode == RenderMode::ScreenSpaceOverlay || cameraless) overlays.push_back(c);
    }
    DrawScreenSpace(overlays);
}

void CanvasRenderer::DrawCameraCanvases(const Camera& camera, const CameraView& view) {
    std::vector<Canvas*> screen;
    static Material world("Sprites/Default");
    for (Canvas* c : CanvasesBottomFirst()) {
        if (c->renderMode == RenderMode::ScreenSpaceCamera && c->worldCamera.alive() == &camera) screen.push_back(c);
        if (c->renderMode != RenderMode::WorldSpace) continue;
        // The mask keeps the shift within 0 to 31. Layer 5, for example, tests the bit of value
        // 32.
        if (!(camera.cullingMask & (1 << (c->sceneObject().layer & 31)))) continue;
        // Depth along the view direction, not straight-line distance. The floor of 0.01 keeps the
        // division below from meeting zero or a negative depth when the canvas is level with or
        // behind the camera.
        const float distance = std::max(0.01f, glm::dot(c->transform().position() - view.position, view.forward));
        // With 1000 pixels per unit at distance one, a canvas 4 units away gets 250. An
        // orthographic camera's value holds at any distance.
        const float pixelsPerUnit = view.pixelsPerUnitAtOne / (view.orthographic ? 1 : distance);
        DrawTree(c->sceneObject(), UiDrawContext{&world, pixelsPerUnit, std::nullopt}, false);
    }
    // Drawn after the loop, so the camera's screen-space canvases lie over its world-space ones.
    DrawScreenSpace(screen);
}

void CanvasRenderer::DrawRect(Graphic& graphic, const UiDrawContext& context, const std::shared_ptr<Texture>& texture,
                              Vector4 uvRect, Color color, float fill) {
    RectTransform* rt = graphic.rectTransform();
    if (!rt || color.a <= 0) return;
    // One mesh refilled by each call, which is why MarkChanged must follow the new contents.
    static Mesh quad;
    fill = std::clamp(fill, 0.0f, 1.0f);
    auto corners = rt->GetWorldCorners();  // bottom-left, top-left, top-right, bottom-right
    // Moves the right-hand corners towards the left ones. At a fill of 0.25 a quad 200 wide
    // becomes 50 wide, and the texture's right edge is cut by the same share below, so the picture
    // is cropped and not squeezed.
    corners[2] = glm::mix(corners[1], corners[2], fill);
    corners[3] = glm::mix(corners[0], corners[3], fill);
    quad.vertices.assign(corners.begin(), corners.end());
    const Vector2 lo(uvRect.x, uvRect.y), hi(uvRect.x + uvRect.z * fill, uvRect.y + uvRect.w);
    quad.uv = {{lo.x, lo.y}, {lo.x, hi.y}, {hi.x, hi.y}, {hi.x, lo.y}};
    quad.colors.assign(4, color);
    quad.normals.assign(4, Vector3(0, 0, -1));
    quad.triangles = {0, 1, 2, 0, 2, 3};
    quad.MarkChanged();
    ShaderProperties properties;
    properties.SetTexture("_MainTex", texture);
    // The corners are already in world space, so the model matrix is the identity.
    Graphics::DrawMesh(quad, Matrix4x4(1), graphic.material ? *graphic.material : *context.material, &properties);
}

}  // namespace engine
