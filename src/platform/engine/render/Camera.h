#pragma once
// A camera: what it sees (layers, perspective or orthographic projection, near
// and far planes), what it draws on (the screen or a render texture), what it
// clears to (a colour, or a background texture such as the camera picture), its
// order among cameras, the command lists it runs before its full-screen passes,
// and conversions between screen, viewport and world.
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Color.h"
#include "platform/engine/Ray.h"
#include "platform/engine/TypeBuilder.h"
#include "platform/engine/render/CameraView.h"
#include "platform/engine/render/Material.h"
#include "platform/engine/render/RenderTexture.h"
#include "platform/engine/render/Shader.h"

namespace engine {

class CommandBuffer;
class Renderer;

enum class CameraClearFlags { Skybox = 1, SolidColor = 2, Depth = 3, Nothing = 4 };
/// Where in a camera's drawing an attached command list runs.
enum class CameraEvent { BeforeImageEffects, AfterEverything };

class Camera : public Behaviour {
public:
    static void Describe(TypeBuilder<Camera>& t);

    float fieldOfView = 60;  ///< vertical, degrees
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000;
    bool orthographic = false;
    float orthographicSize = 5;  ///< half the view height in world units
    CameraClearFlags clearFlags = CameraClearFlags::Skybox;
    Color backgroundColor{0.19f, 0.3f, 0.47f, 1};
    /// Drawn over the whole image before anything else when set (the camera picture).
    std::shared_ptr<Texture> backgroundTexture;
    /// Draws backgroundTexture through this material when set (a crop, say); a plain copy when null.
    std::shared_ptr<Material> backgroundMaterial;
    /// Bit n set: objects on layer n are drawn.
    int cullingMask = -1;
    /// Cameras draw in increasing depth; later ones draw over earlier ones.
    float depth = 0;
    /// Draws into this texture instead of the screen when set.
    std::shared_ptr<RenderTexture> targetTexture;
    /// Whether its image to the screen is multisampled (by the application's anti-aliasing).
    bool allowMSAA = true;
    /// The rendering path asked for (-1: the application's default). Every path
    /// draws forward here; the value is kept for content that sets and restores it.
    int renderingPath = -1;

    /// The first enabled camera tagged "MainCamera", or null.
    static Camera* main();
    /// Every enabled camera, in drawing order.
    static std::vector<Camera*> allCameras();

    /// Image size in pixels: the target texture's or the screen's.
    int pixelWidth() const;
    int pixelHeight() const;
    /// Width over height of the image.
    float aspect() const;

    /// The projection: the one set by code, else the one from the fields.
    Matrix4x4 projectionMatrix() const;
    /// Sets a projection the fields no longer change (as a tracker's camera does).
    void SetProjectionMatrix(const Matrix4x4& projection) { customProjection_ = projection; }
    /// Goes back to the projection from the fields.
    void ResetProjectionMatrix() { customProjection_.reset(); }
    /// World to GL eye space (the camera looks along its +z, eye space along -z).
    Matrix4x4 worldToCameraMatrix() const;

    /// Screen pixels (from the bottom left; z: world units in front of the camera) to world.
    Vector3 ScreenToWorldPoint(const Vector3& screen) const;
    /// World to screen pixels (z: world units in front of the camera).
    Vector3 WorldToScreenPoint(const Vector3& world) const;
    /// Viewport coordinates (0..1 across the image; z as above).
    Vector3 ViewportToWorldPoint(const Vector3& viewport) const;
    Vector3 WorldToViewportPoint(const Vector3& world) const;
    /// Between screen pixels and viewport coordinates (z unchanged).
    Vector3 ScreenToViewportPoint(const Vector3& screen) const;
    Vector3 ViewportToScreenPoint(const Vector3& viewport) const;
    /// The ray from the camera through a screen point.
    Ray ScreenPointToRay(const Vector3& screen) const;
    /// The ray from the camera through a viewport point.
    Ray ViewportPointToRay(const Vector3& viewport) const;

    /// Attaches a command list run at that point of every drawing of this camera.
    void AddCommandBuffer(CameraEvent event, std::shared_ptr<CommandBuffer> commands);
    /// Detaches one list, or every list.
    void RemoveCommandBuffer(CameraEvent event, const std::shared_ptr<CommandBuffer>& commands);
    void RemoveAllCommandBuffers() { commandBuffers_.clear(); }
    /// The lists attached at an event.
    std::vector<std::shared_ptr<CommandBuffer>> GetCommandBuffers(CameraEvent event) const;

    /// Draws every renderer with this shader instead of its own (keeping the
    /// materials' values); with a tag, only renderers whose shader has that tag.
    void SetReplacementShader(std::shared_ptr<Shader> shader, std::string tag);
    /// Draws with the renderers' own shaders again.
    void ResetReplacementShader() { replacementShader_.reset(), replacementTag_.clear(); }

    /// What renderers see of this camera now.
    CameraView View() const;
    /// Draws the scene now (cameras draw by themselves each frame when enabled).
    void Render();

    void OnEnable() override;
    void OnDisable() override;

private:
    void DrawScene(const CameraView& view);
    void DrawReplaced(const std::vector<Renderer*>& renderers, const CameraView& view);
    void RunCommandBuffers(CameraEvent event, RenderTexture* cameraTarget);

    std::optional<Matrix4x4> customProjection_;
    // Images drawn into before the passes and between them, kept while the size holds.
    std::shared_ptr<RenderTexture> sceneTarget_, pingTarget_, pongTarget_;
    std::shared_ptr<Shader> replacementShader_;
    std::string replacementTag_;
    std::vector<std::pair<CameraEvent, std::shared_ptr<CommandBuffer>>> commandBuffers_;
};

}  // namespace engine
