#pragma once
// Draws the screen UI: every canvas's graphics in hierarchy order (later ones on
// top), canvases in sorting order, with their colours, tints and canvas-group
// alpha, clipped by the masks above them. Overlay canvases are drawn over the
// finished cameras; a screen-space-camera canvas by its camera, after its scene;
// world-space canvases by each camera that sees their layer.
//
// Images, raw images and plain text are drawn here; a graphic type of another
// library (the rich-text label) registers how it is drawn.
#include <functional>
#include <optional>
#include <typeindex>

#include <glm/vec4.hpp>

#include "platform/engine/Color.h"
#include "platform/engine/Math.h"
#include "platform/engine/render/CameraView.h"
#include "platform/engine/render/Material.h"

namespace engine {

class Camera;
class Canvas;
class Graphic;

/// What a graphic is drawn with.
struct UiDrawContext {
    Material* material = nullptr;          ///< the UI material (its "_MainTex" set per draw)
    float pixelsPerUnit = 1;               ///< screen pixels per world unit near the graphic
    std::optional<glm::ivec4> clip;        ///< the masks' rectangle in target pixels
};

class CanvasRenderer {
public:
    using Drawer = std::function<void(Graphic&, const UiDrawContext&)>;

    /// Sets how graphics of one exact type are drawn.
    static void SetDrawer(std::type_index type, Drawer drawer);

    /// Draws the overlay canvases onto the current target, lowest sorting order first.
    static void DrawOverlayCanvases();
    /// Draws what a camera shows of the UI, with its view set: world-space
    /// canvases on layers it sees, and the screen-space canvases it is the camera of.
    static void DrawCameraCanvases(const Camera& camera, const CameraView& view);

    /// Draws a quad over a graphic's rectangle with a texture (white when null)
    /// and the part of it given by uvRect (x, y, width, height in 0..1), with the
    /// graphic's own material when it has one; fill < 1 draws only that share of
    /// it, from the left.
    static void DrawRect(Graphic& graphic, const UiDrawContext& context, const std::shared_ptr<Texture>& texture,
                         Vector4 uvRect, Color color, float fill = 1);
};

}  // namespace engine
