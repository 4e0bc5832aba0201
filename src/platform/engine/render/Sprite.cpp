/*
 * Builds sprites and turns their pixel rectangles into texture coordinates: a 64x32 rectangle at
 * (32, 0) of a 128x64 texture spans (0.25, 0) to (0.75, 0.5).
 */
#include "platform/engine/render/Sprite.h"

#include <algorithm>

namespace engine {

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture2D> texture, Vector4 rect, Vector2 pivot,
                                       float pixelsPerUnit) {
    auto sprite = std::make_shared<Sprite>();
    if (texture) sprite->name = texture->name;
    sprite->texture = std::move(texture);
    sprite->rect = rect;
    sprite->pivot = pivot;
    // size() divides by this, so zero and negative values are raised to 0.001.
    sprite->pixelsPerUnit = std::max(pixelsPerUnit, 1e-3f);
    return sprite;
}

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture2D> texture) {
    // The size is read before the move below empties the pointer; without a texture the rectangle
    // is 1x1.
    const Vector4 rect(0, 0, texture ? texture->width() : 1, texture ? texture->height() : 1);
    return Create(std::move(texture), rect);
}

Vector2 Sprite::uvMin() const {
    if (!texture) return Vector2(0);
    return Vector2(rect.x / texture->width(), rect.y / texture->height());
}

Vector2 Sprite::uvMax() const {
    if (!texture) return Vector2(1);
    return Vector2((rect.x + rect.z) / texture->width(), (rect.y + rect.w) / texture->height());
}

}  // namespace engine
