/*
 * Works out how many pixels one canvas unit takes for a given screen size; a reference side of
 * zero or less falls back to the constant factor.
 */
#include "platform/engine/ui/CanvasScaler.h"


#include "platform/engine/TypeBuilder.h"
#include <algorithm>
#include <cmath>

namespace engine {

void CanvasScaler::Describe(TypeBuilder<CanvasScaler>& t) {
    PAGELUME_FIELDS(t, uiScaleMode, scaleFactor, referenceResolution, screenMatchMode, matchWidthOrHeight);
}

float CanvasScaler::ScaleFactorFor(Vector2 screenSize) const {
    if (uiScaleMode == ScaleMode::ConstantPixelSize || referenceResolution.x <= 0 || referenceResolution.y <= 0)
        return scaleFactor > 0 ? scaleFactor : 1.0f;
    // The floor of one pixel keeps the logarithm finite for an empty screen.
    const float logWidth = std::log2(std::max(screenSize.x, 1.0f) / referenceResolution.x);
    const float logHeight = std::log2(std::max(screenSize.y, 1.0f) / referenceResolution.y);
    if (screenMatchMode == ScreenMatchMode::Expand) return std::exp2(std::min(logWidth, logHeight));
    const float match = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
    // For 800x600 on 1600x600 the logs are 1 and 0; a match of 0.5 gives 2^0.5, about 1.41.
    return std::exp2(logWidth + (logHeight - logWidth) * match);
}

}  // namespace engine
