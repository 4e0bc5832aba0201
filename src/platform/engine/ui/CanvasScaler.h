#pragma once
// Sets the scale factor of the screen-space canvas on its object: a constant one,
// or one that makes a reference resolution fill the screen, matching the width,
// the height or a blend of both (in log space, so a screen twice as wide and half
// as high balances out), or the one at which the whole reference fits the screen.
#include "platform/engine/Behaviour.h"
#include "platform/engine/Math.h"

namespace engine {

template <class T>
class TypeBuilder;

class CanvasScaler final : public Behaviour {
public:
    enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };
    /// MatchWidthOrHeight blends by matchWidthOrHeight; Expand takes the smaller
    /// of the width's and the height's factors, so the reference fits the screen.
    enum class ScreenMatchMode { MatchWidthOrHeight, Expand };
    static void Describe(TypeBuilder<CanvasScaler>& t);

    ScaleMode uiScaleMode = ScaleMode::ConstantPixelSize;
    /// ConstantPixelSize: the factor itself.
    float scaleFactor = 1;
    /// ScaleWithScreenSize: the canvas size the layout is made for.
    Vector2 referenceResolution{800, 600};
    ScreenMatchMode screenMatchMode = ScreenMatchMode::MatchWidthOrHeight;
    /// 0 matches the width, 1 the height.
    float matchWidthOrHeight = 0;

    /// The factor for a screen of this size in pixels.
    float ScaleFactorFor(Vector2 screenSize) const;
};

}  // namespace engine
