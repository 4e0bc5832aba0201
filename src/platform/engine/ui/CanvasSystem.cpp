/*
 * Holds canvases in enabling order and derives from it the top-first list of roots that both
 * layout and hit testing use.
 */
#include "platform/engine/ui/CanvasSystem.h"

#include <algorithm>

#include "platform/engine/ui/Canvas.h"

namespace engine {

void CanvasSystem::Add(Canvas& canvas) {
    // Removing first prevents duplicates and moves a canvas added again to the end, as the latest.
    Remove(canvas);
    canvases_.emplace_back(&canvas);
}

void CanvasSystem::Remove(Canvas& canvas) {
    std::erase_if(canvases_, [&](const Ref<Canvas>& c) { return !c || c.get() == &canvas; });
}

std::vector<Canvas*> CanvasSystem::RootCanvasesTopFirst() const {
    std::vector<Canvas*> roots;
    // Walking backwards puts later canvases first, and the stable sort keeps that order between
    // equals.
    for (auto it = canvases_.rbegin(); it != canvases_.rend(); ++it)
        if (Canvas* c = it->alive(); c && c->IsActiveAndEnabled() && c->isRootCanvas()) roots.push_back(c);
    std::stable_sort(roots.begin(), roots.end(), [](const Canvas* a, const Canvas* b) {
        const bool aOverlay = a->renderMode == RenderMode::ScreenSpaceOverlay;
        const bool bOverlay = b->renderMode == RenderMode::ScreenSpaceOverlay;
        if (aOverlay != bOverlay) return aOverlay;
        return a->sortingOrder > b->sortingOrder;
    });
    return roots;
}

void CanvasSystem::UpdateLayout() {
    for (Canvas* canvas : RootCanvasesTopFirst()) canvas->UpdateLayout();
}

}  // namespace engine
