#pragma once
// A canvas: the root of a tree of screen-UI objects. A screen-space canvas covers
// the screen: its rectangle is the screen's size divided by the scale factor and
// it is drawn at the scale factor, so its world units are screen pixels. A
// world-space canvas stands in the scene where its transform puts it. Canvases
// are drawn and hit in sorting order: a higher order is on top.
#include "platform/engine/Behaviour.h"
#include "platform/engine/Ref.h"

namespace engine {

template <class T>
class TypeBuilder;

class Camera;
class RectTransform;

enum class RenderMode {
    /// Drawn over everything, covering the screen.
    ScreenSpaceOverlay,
    /// Covering the screen, drawn by a camera at planeDistance in front of it.
    ScreenSpaceCamera,
    /// A rectangle in the scene.
    WorldSpace,
};

class Canvas final : public Behaviour {
public:
    static void Describe(TypeBuilder<Canvas>& t);

    RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
    /// Among canvases, higher orders draw on top and are hit first.
    int sortingOrder = 0;
    /// The camera that draws it and through which pointers hit a world-space
    /// canvas (the event camera; the main camera when not set).
    Ref<Camera> worldCamera;
    /// For ScreenSpaceCamera: the distance from the camera.
    float planeDistance = 100;
    /// Screen pixels per canvas unit of a screen-space canvas (set by a CanvasScaler).
    float scaleFactor = 1;

    /// True when no canvas lies above it in the hierarchy.
    bool isRootCanvas() const;
    /// The canvas at the top of its hierarchy (itself when it is a root).
    Canvas* rootCanvas() const;
    /// True for the two screen-space modes, whose world units are screen pixels.
    bool isScreenSpace() const { return renderMode != RenderMode::WorldSpace; }
    /// Places every canvas's rectangles now (this also runs at the start of each
    /// frame and before drawing).
    static void ForceUpdateCanvases();
    /// Sizes and places a screen-space root to cover the screen, then its tree.
    void UpdateLayout();

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
