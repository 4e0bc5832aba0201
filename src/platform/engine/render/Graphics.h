#pragma once
// Drawing on the current context: render target, clearing, the view (camera
// matrices and lights), meshes with materials, full-screen copies through a
// material, and reading pixels back. Calls without a context do nothing.
#include <memory>
#include <optional>
#include <vector>

#include <glm/vec2.hpp>

#include "platform/engine/Color.h"
#include "platform/engine/Math.h"
#include "platform/engine/render/Material.h"
#include "platform/engine/render/Mesh.h"
#include "platform/engine/render/RenderTexture.h"
#include "platform/engine/render/Texture2D.h"

namespace engine {

/// A light as shaders see it.
struct LightData {
    bool directional = true;
    Vector3 position{0};             ///< point lights
    Vector3 direction{0, 0, 1};      ///< directional lights: where the light travels
    Color color = Color::White();    ///< already multiplied by the intensity
    float range = 10;
};

/// The shadow of one directional light as shaders see it (see ShadowMap).
struct ShadowState {
    int light = -1;              ///< index into ViewState::lights; -1: no shadows
    unsigned depthTexture = 0;   ///< the light's depth picture
    Matrix4x4 worldToShadow{1};  ///< world to the light's clip space
    float strength = 1;          ///< 0: no darkening .. 1: only ambient light in shadow
    bool soft = false;           ///< nine samples instead of one
    float texelSize = 0;         ///< one texel of the depth picture, in 0..1 units
};

/// What a camera gives the shaders.
struct ViewState {
    Matrix4x4 view{1};
    Matrix4x4 projection{1};
    Vector3 cameraPosition{0};
    Color ambient{0.35f, 0.35f, 0.38f, 1};
    std::vector<LightData> lights;  ///< the first four are used
    ShadowState shadow;
};

class Graphics {
public:
    /// Where drawing goes: a render texture, or the screen image when null.
    static void SetRenderTarget(RenderTexture* target);
    /// The current target (null: the screen).
    static RenderTexture* renderTarget();
    /// Size in pixels of the current target.
    static glm::ivec2 TargetSize();
    /// Limits drawing to part of the target (pixels from the bottom left).
    static void SetViewport(int x, int y, int width, int height);
    /// Limits drawing to a rectangle of the target (x, y, width, height in pixels
    /// from the bottom left), or lifts the limit.
    static void SetScissor(std::optional<glm::ivec4> rectangle);
    /// Clears the current target.
    static void Clear(bool clearDepth, bool clearColor, Color color);
    /// The matrices and lights of the following draws.
    static void SetView(const ViewState& view);
    /// The view of the following draws.
    static const ViewState& view();
    /// Whether what is drawn next shows the view's shadow (a renderer may refuse it).
    static void SetReceivingShadows(bool receiving);
    /// Draws a mesh; overrides (optional) win over the material's values, which
    /// win over the global ones. Missing textures read as white.
    static void DrawMesh(Mesh& mesh, const Matrix4x4& model, Material& material,
                         const ShaderProperties* overrides = nullptr, int pass = 0);
    /// Draws source over the whole destination (the screen when null) through a
    /// material ("Hidden/Blit" when null) in one of its passes, its "_MainTex"
    /// being the source.
    static void Blit(const std::shared_ptr<Texture>& source, RenderTexture* destination, Material* material = nullptr,
                     int pass = 0);
    /// Reads the current target's pixels.
    static std::shared_ptr<Texture2D> ReadPixels();
    /// A 1x1 white texture.
    static std::shared_ptr<Texture2D> WhiteTexture();
    /// Waits until everything drawn so far is finished (for timing frames).
    static void Finish();
    /// Draw calls issued since the last ResetStatistics.
    static int drawCalls();
    /// Sets the draw-call count back to zero.
    static void ResetStatistics();
};

}  // namespace engine
