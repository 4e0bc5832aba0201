#pragma once
// Base of everything drawn on a canvas (images, raw images, text): a colour, a
// tint that controls set to show their state, whether it catches pointers, and
// optionally a material of its own.
#include <memory>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Color.h"
#include "platform/engine/Math.h"

namespace engine {

template <class T>
class TypeBuilder;

class Canvas;
class Material;
class RectTransform;

class Graphic : public Behaviour {
public:
    static void Describe(TypeBuilder<Graphic>& t);

    Color color = Color::White();
    /// When false, pointers pass through it.
    bool raycastTarget = true;
    /// Set by a control whose target graphic this is (normal, pressed or disabled
    /// colour); multiplies color.
    Color tint = Color::White();
    /// Drawn with this material instead of the canvas's when set (images and raw
    /// images; its "_MainTex" is set per draw).
    std::shared_ptr<Material> material;

    RectTransform* rectTransform() const;
    /// The nearest canvas above it (on its own object included).
    Canvas* canvas() const;
    /// The colour it is drawn with: color times tint, the alpha times the canvas groups'.
    Color DrawColor() const;
    /// Whether the line origin + distance * direction hits it: it is active and
    /// enabled, catches pointers, its canvas groups let pointers reach it, and
    /// the point lies inside its rectangle and inside every mask above it.
    /// distance is where the line meets its plane.
    bool Raycast(const Vector3& origin, const Vector3& direction, float& distance) const;
};

}  // namespace engine
