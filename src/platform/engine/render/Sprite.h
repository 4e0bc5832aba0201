#pragma once
// A picture to draw flat: a rectangle of a texture, a pivot and how many of its
// pixels make one world unit.
#include <memory>

#include "platform/engine/Asset.h"
#include "platform/engine/Math.h"
#include "platform/engine/render/Texture2D.h"

namespace engine {

class Sprite : public Asset {
public:
    std::string_view AssetType() const override { return "Sprite"; }

    /// A sprite of a texture's rectangle (pixels from the bottom left: x, y,
    /// width, height); pivot in 0..1 of the rectangle.
    static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture2D> texture, Vector4 rect,
                                          Vector2 pivot = Vector2(0.5f), float pixelsPerUnit = 100);
    /// A sprite of a whole texture.
    static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture2D> texture);

    std::shared_ptr<Texture2D> texture;
    Vector4 rect{0, 0, 1, 1};
    Vector2 pivot{0.5f};
    float pixelsPerUnit = 100;

    /// Size in world units.
    Vector2 size() const { return Vector2(rect.z, rect.w) / pixelsPerUnit; }
    /// Texture coordinates of the rectangle's corners (bottom left, top right).
    Vector2 uvMin() const;
    Vector2 uvMax() const;
};

}  // namespace engine
