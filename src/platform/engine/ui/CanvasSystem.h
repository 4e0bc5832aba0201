#pragma once
// Keeps the enabled canvases and places their rectangles at the start of every
// frame (before pointer events are delivered) and again before drawing.
#include <vector>

#include "platform/engine/EngineSystem.h"
#include "platform/engine/Ref.h"

namespace engine {

class Canvas;

class CanvasSystem final : public EngineSystem {
public:
    void BeginFrame() override { UpdateLayout(); }
    void Render() override { UpdateLayout(); }

    void Add(Canvas& canvas);
    void Remove(Canvas& canvas);
    /// The enabled root canvases, the top-most first: overlay canvases before the
    /// others, then higher sorting orders, then the later enabled.
    std::vector<Canvas*> RootCanvasesTopFirst() const;
    /// Places every enabled root canvas's tree.
    void UpdateLayout();

private:
    std::vector<Ref<Canvas>> canvases_;  // in the order they were enabled
};

}  // namespace engine
