/*
 * Draws a sprite as a four-vertex quad kept between draws. DrawGeometry compares the sprite, its
 * rectangle, the colour and the flips with what the quad was built from, and calls Rebuild when
 * one differs.
 */
#include "platform/engine/render/SpriteRenderer.h"

#include "platform/engine/render/Graphics.h"

namespace engine {

void SpriteRenderer::Describe(TypeBuilder<SpriteRenderer>& t) {
    t.Base<Renderer>();
    PAGELUME_FIELDS(t, sprite, color, flipX, flipY);
}

SpriteRenderer::SpriteRenderer() { sharedMaterials.push_back(std::make_shared<Material>("Sprites/Default")); }

void SpriteRenderer::Rebuild() {
    const Vector2 size = sprite->size();
    // Puts the pivot at the object's origin: size (2, 1) with pivot (0.5, 0.5) spans (-1, -0.5) to
    // (1, 0.5).
    const Vector2 lo = -sprite->pivot * size, hi = lo + size;
    Vector2 uv0 = sprite->uvMin(), uv1 = sprite->uvMax();
    // Swapping coordinates mirrors the picture while the corners and their winding stay put.
    if (flipX) std::swap(uv0.x, uv1.x);
    if (flipY) std::swap(uv0.y, uv1.y);
    quad_.vertices = {{lo.x, lo.y, 0}, {hi.x, lo.y, 0}, {hi.x, hi.y, 0}, {lo.x, hi.y, 0}};
    quad_.uv = {{uv0.x, uv0.y}, {uv1.x, uv0.y}, {uv1.x, uv1.y}, {uv0.x, uv1.y}};
    quad_.colors.assign(4, color);
    quad_.normals.assign(4, Vector3(0, 0, -1));
    quad_.triangles = {0, 1, 2, 0, 2, 3};
    quad_.MarkChanged();
    // Holding the sprite keeps its address from being reused by a new one that would then compare
    // as equal.
    builtSprite_ = sprite;
    builtRect_ = sprite->rect;
    builtColor_ = color;
    builtFlipX_ = flipX;
    builtFlipY_ = flipY;
    built_ = true;
}

void SpriteRenderer::DrawGeometry(Material& material, const CameraView&, int pass) {
    if (!sprite) return;
    if (!built_ || sprite != builtSprite_ || sprite->rect != builtRect_ || !(color == builtColor_) ||
        flipX != builtFlipX_ || flipY != builtFlipY_)
        Rebuild();
    // A copy, so the sprite's texture does not end up in propertyBlock.
    ShaderProperties properties = propertyBlock;
    properties.SetTexture("_MainTex", sprite->texture);
    Graphics::DrawMesh(quad_, transform().localToWorldMatrix(), material, &properties, pass);
}

}  // namespace engine
