#pragma once
// Draws a sprite as a flat quad in the object's XY plane, tinted by a colour
// and optionally mirrored; "Sprites/Default" unless materials are given.
#include <memory>

#include "platform/engine/render/Mesh.h"
#include "platform/engine/render/Renderer.h"
#include "platform/engine/render/Sprite.h"

namespace engine {

class SpriteRenderer : public Renderer {
public:
    static void Describe(TypeBuilder<SpriteRenderer>& t);
    SpriteRenderer();

    std::shared_ptr<Sprite> sprite;
    Color color = Color::White();
    bool flipX = false;
    bool flipY = false;

    void DrawGeometry(Material& material, const CameraView& view, int pass) override;

private:
    void Rebuild();

    Mesh quad_;
    std::shared_ptr<Sprite> builtSprite_;
    Vector4 builtRect_{0};
    Color builtColor_;
    bool builtFlipX_ = false, builtFlipY_ = false, built_ = false;
};

}  // namespace engine
