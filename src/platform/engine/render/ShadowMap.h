#pragma once
// The shadow of a directional light: the depth of every shadow caster seen from
// the light, in an orthographic box fitted around the casters, which the lit
// shaders compare a point's own depth with. One map serves every camera in turn.
#include <vector>

#include "platform/engine/render/Graphics.h"

namespace engine {

class Light;
class Renderer;

class ShadowMap {
public:
    /// Pixels per side of the depth picture.
    static constexpr int kSize = 2048;

    ShadowMap() = default;
    ~ShadowMap();
    ShadowMap(const ShadowMap&) = delete;
    ShadowMap& operator=(const ShadowMap&) = delete;

    /// Draws the casters' depth from the light; what shaders need to read it, or
    /// no shadow when nothing casts one. The current render target and view are
    /// restored afterwards.
    ShadowState Render(const Light& light, int lightIndex, const std::vector<Renderer*>& casters);

    /// A depth texture of that size set up for comparison sampling.
    static unsigned MakeDepthTexture(int size);

private:
    void Create();
    void Destroy();

    unsigned generation_ = 0, texture_ = 0, framebuffer_ = 0;
};

}  // namespace engine
