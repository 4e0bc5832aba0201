/*
 * Turns a camera's fields and transform into view and projection matrices, converts points with
 * them, and draws the scene. Render draws into the final target or an intermediate texture, then
 * runs command lists and full-screen passes, each pass reading the image before it. DrawScene
 * gathers lights, renders shadows, drops renderers out of view and draws the rest sorted. Screen
 * conversions go through viewport coordinates. Enabling registers the camera with RenderSystem,
 * whose list main and allCameras read.
 */
#include "platform/engine/render/Camera.h"

#include <algorithm>
#include <iterator>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/engine/SceneObject.h"
#include "platform/engine/World.h"
#include "platform/engine/render/CanvasRenderer.h"
#include "platform/engine/render/CommandBuffer.h"
#include "platform/engine/render/FullScreenPass.h"
#include "platform/engine/render/Graphics.h"
#include "platform/engine/render/Light.h"
#include "platform/engine/render/QualitySettings.h"
#include "platform/engine/render/RenderSystem.h"
#include "platform/engine/render/Renderer.h"
#include "platform/engine/render/Screen.h"

namespace engine {
namespace {

// The opaque renderers among these that cast shadows.
std::vector<Renderer*> ShadowCasters(const std::vector<Renderer*>& visible) {
    std::vector<Renderer*> casters;
    for (Renderer* r : visible)
        if (r->castShadows && r->renderQueue() < RenderQueue::Transparent) casters.push_back(r);
    return casters;
}

// True when a renderer's box lies wholly beyond one side of the view volume
// (every corner past the same clip plane), so it cannot show. A box of no size
// may be bounds never computed: such a renderer is drawn.
bool OutsideView(const Renderer& r, const Matrix4x4& viewProjection) {
    const auto bounds = r.WorldBounds();
    if (!bounds || (*bounds)[0] == (*bounds)[1]) return false;
    const auto& [lo, hi] = *bounds;
    // One plane must reject all eight corners. A box near a corner of the view can lie outside
    // without meeting this test; it is then drawn needlessly, but a visible one is not lost.
    bool allBeyond[6] = {true, true, true, true, true, true};
    for (int corner = 0; corner < 8; ++corner) {
        // The bits of corner pick low or high per axis: corner 5 (binary 101) is (hi.x, lo.y,
        // hi.z).
        const Vector3 p(corner & 1 ? hi.x : lo.x, corner & 2 ? hi.y : lo.y, corner & 4 ? hi.z : lo.z);
        const Vector4 c = viewProjection * Vector4(p, 1);
        // A point is inside when -w <= x, y, z <= w, so a negative value means beyond that plane.
        // Comparing without dividing by w keeps the signs right for corners behind the camera.
        const float distances[6] = {c.w + c.x, c.w - c.x, c.w + c.y, c.w - c.y, c.w + c.z, c.w - c.z};
        for (int plane = 0; plane < 6; ++plane) allBeyond[plane] = allBeyond[plane] && distances[plane] < 0;
    }
    return std::any_of(std::begin(allBeyond), std::end(allBeyond), [](bool beyond) { return beyond; });
}

// Reuses the slot's texture until the size or sample count changes. Depth is not compared, so each
// slot must be asked for with the same depth every time.
std::shared_ptr<RenderTexture> Sized(std::shared_ptr<RenderTexture>& slot, glm::ivec2 size, int depth, int samples) {
    if (!slot || slot->width() != size.x || slot->height() != size.y || slot->antiAliasing() != samples)
        slot = std::make_shared<RenderTexture>(size.x, size.y, depth, samples);
    return slot;
}

void DrawSorted(std::vector<Renderer*> renderers, const CameraView& view) {
    // Distance is measured along the view direction, not as a straight line to the camera.
    auto distance = [&](const Renderer* r) { return glm::dot(r->SortCenter() - view.position, view.forward); };
    std::stable_sort(renderers.begin(), renderers.end(), [&](const Renderer* a, const Renderer* b) {
        const int qa = a->renderQueue(), qb = b->renderQueue();
        if (qa != qb) return qa < qb;
        if (qa < RenderQueue::AlphaTest + 50) return distance(a) < distance(b);  // opaque: front to back
        if (a->sortingOrder != b->sortingOrder) return a->sortingOrder < b->sortingOrder;
        // Blending needs what lies behind to be drawn already. Equal renderers keep their incoming
        // order because the sort is stable.
        return distance(a) > distance(b);  // transparent: back to front
    });
    for (Renderer* r : renderers) r->Draw(view);
}

}  // namespace

void Camera::Describe(TypeBuilder<Camera>& t) {
    t.Field("enabled", &Camera::enabled);
    PAGELUME_FIELDS(t, fieldOfView, nearClipPlane, farClipPlane, orthographic, orthographicSize, clearFlags,
                    backgroundColor, backgroundTexture, backgroundMaterial, cullingMask, depth, targetTexture,
                    allowMSAA, renderingPath);
}

// Follows the order of allCameras, so among several tagged cameras the one with the lowest depth
// wins.
Camera* Camera::main() {
    for (Camera* c : allCameras())
        if (c->sceneObject().CompareTag("MainCamera")) return c;
    return nullptr;
}

std::vector<Camera*> Camera::allCameras() {
    if (!World::HasCurrent()) return {};
    // This is a copy, so filtering and sorting leave the system's own list alone.
    std::vector<Camera*> cameras = World::Current().System<RenderSystem>().cameras();
    std::erase_if(cameras, [](Camera* c) { return c->IsDestroying(); });
    std::stable_sort(cameras.begin(), cameras.end(), [](Camera* a, Camera* b) { return a->depth < b->depth; });
    return cameras;
}

int Camera::pixelWidth() const { return targetTexture ? targetTexture->width() : Screen::width(); }
int Camera::pixelHeight() const { return targetTexture ? targetTexture->height() : Screen::height(); }
float Camera::aspect() const { return static_cast<float>(pixelWidth()) / static_cast<float>(std::max(1, pixelHeight())); }

Matrix4x4 Camera::projectionMatrix() const {
    if (customProjection_) return *customProjection_;
    // The limits keep the depth range from collapsing: near 0.3 with far 0 gives far 0.301.
    const float nearPlane = std::max(nearClipPlane, 1e-4f), farPlane = std::max(farClipPlane, nearPlane + 1e-3f);
    if (orthographic) {
        // Size 5 with aspect 2 shows 10 units to each side and 5 up and down.
        const float h = orthographicSize, w = h * aspect();
        return glm::orthoNO(-w, w, -h, h, nearPlane, farPlane);
    }
    // GL's depth runs -1..1 (the NO forms), whatever glm's default clip space is.
    return glm::perspectiveNO(glm::radians(std::clamp(fieldOfView, 0.01f, 179.0f)), aspect(), nearPlane, farPlane);
}

Matrix4x4 Camera::worldToCameraMatrix() const {
    // The pose leaves out the object's scale, so scaling a camera does not distort its view. The z
    // flip then takes a point 3 units ahead to eye-space z of -3.
    const Matrix4x4 pose = glm::translate(Matrix4x4(1), transform().position()) * glm::mat4_cast(transform().rotation());
    return glm::scale(Matrix4x4(1), Vector3(1, 1, -1)) * glm::inverse(pose);
}

Vector3 Camera::WorldToViewportPoint(const Vector3& world) const {
    const Vector4 clip = projectionMatrix() * worldToCameraMatrix() * Vector4(world, 1);
    const float w = std::abs(clip.w) > 1e-8f ? clip.w : 1e-8f;
    // Depth comes from the transform rather than clip z, so it stays in world units under any
    // projection and is negative behind the camera.
    const float depthAhead = glm::dot(world - transform().position(), transform().forward());
    return {(clip.x / w + 1) / 2, (clip.y / w + 1) / 2, depthAhead};
}

// The ray starts on the near plane, so its starting depth is subtracted before solving for the
// length. With near 0.3 and a wanted depth of 10, a ray straight ahead runs 9.7 units; one whose
// direction has a forward part of 0.5 runs 19.4.
Vector3 Camera::ViewportToWorldPoint(const Vector3& viewport) const {
    const Ray ray = ViewportPointToRay(viewport);
    const float along = glm::dot(ray.direction, transform().forward());
    const float origin = glm::dot(ray.origin - transform().position(), transform().forward());
    return ray.GetPoint(std::abs(along) > 1e-8f ? (viewport.z - origin) / along : 0);
}

Ray Camera::ViewportPointToRay(const Vector3& viewport) const {
    const Matrix4x4 inverse = glm::inverse(projectionMatrix() * worldToCameraMatrix());
    const Vector2 ndc(viewport.x * 2 - 1, viewport.y * 2 - 1);
    auto unproject = [&](float z) {
        const Vector4 p = inverse * Vector4(ndc, z, 1);
        return Vector3(p) / p.w;
    };
    // Depths -1 and 1 are the near and far planes in GL clip space. Going through both makes this
    // work for perspective, orthographic and custom projections alike.
    const Vector3 nearPoint = unproject(-1), farPoint = unproject(1);
    return {nearPoint, glm::normalize(farPoint - nearPoint)};
}

Vector3 Camera::ScreenToViewportPoint(const Vector3& s) const {
    return {s.x / pixelWidth(), s.y / pixelHeight(), s.z};
}
Vector3 Camera::ViewportToScreenPoint(const Vector3& v) const {
    return {v.x * pixelWidth(), v.y * pixelHeight(), v.z};
}
Vector3 Camera::ScreenToWorldPoint(const Vector3& s) const { return ViewportToWorldPoint(ScreenToViewportPoint(s)); }
Vector3 Camera::WorldToScreenPoint(const Vector3& w) const { return ViewportToScreenPoint(WorldToViewportPoint(w)); }
Ray Camera::ScreenPointToRay(const Vector3& s) const { return ViewportPointToRay(ScreenToViewportPoint(s)); }

void Camera::AddCommandBuffer(CameraEvent event, std::shared_ptr<CommandBuffer> commands) {
    if (commands) commandBuffers_.emplace_back(event, std::move(commands));
}

void Camera::RemoveCommandBuffer(CameraEvent event, const std::shared_ptr<CommandBuffer>& commands) {
    // Removes every matching entry, so a list added twice at this event goes completely.
    std::erase_if(commandBuffers_, [&](const auto& entry) { return entry.first == event && entry.second == commands; });
}

std::vector<std::shared_ptr<CommandBuffer>> Camera::GetCommandBuffers(CameraEvent event) const {
    std::vector<std::shared_ptr<CommandBuffer>> found;
    for (const auto& [e, list] : commandBuffers_)
        if (e == event) found.push_back(list);
    return found;
}

CameraView Camera::View() const {
    CameraView v;
    v.camera = this;
    v.view = worldToCameraMatrix();
    v.projection = projectionMatrix();
    v.position = transform().position();
    v.forward = transform().forward();
    v.right = transform().right();
    v.up = transform().up();
    v.pixelSize = {pixelWidth(), pixelHeight()};
    // With a custom projection the orthographic field no longer describes the matrix, so it is not
    // reported.
    v.orthographic = orthographic && !customProjection_;
    // At 90 degrees the matrix entry is 1, so a 1000-pixel-high image gives 500 pixels per unit at
    // distance 1. The absolute value allows for a projection that flips the image.
    v.pixelsPerUnitAtOne = std::abs(v.projection[1][1]) * v.pixelSize.y / 2;
    return v;
}

void Camera::Render() {
    if (!GraphicsContext::Current()) return;
    std::vector<FullScreenPass*> passes = sceneObject().GetComponents<FullScreenPass>();
    std::erase_if(passes, [](FullScreenPass* p) { return !p->IsActiveAndEnabled(); });
    const CameraView view = View();
    const int samples = targetTexture || !allowMSAA ? 1 : std::clamp(QualitySettings::antiAliasing(), 1, 8);
    RenderTexture* final = targetTexture.get();
    RenderTexture* drawTarget = final;
    // Passes need a texture to read from, and multisampling needs one to draw into; otherwise the
    // scene goes straight to the final target, where null means the screen.
    if (!passes.empty() || samples > 1) drawTarget = Sized(sceneTarget_, view.pixelSize, 24, samples).get();

    Graphics::SetRenderTarget(drawTarget);
    DrawScene(view);
    RunCommandBuffers(CameraEvent::BeforeImageEffects, drawTarget);

    // The empty deleter makes this a non-owning handle; the texture belongs to sceneTarget_ or
    // targetTexture.
    std::shared_ptr<RenderTexture> source(drawTarget, [](RenderTexture*) {});
    for (std::size_t i = 0; i < passes.size(); ++i) {
        const bool last = i + 1 == passes.size();
        // Alternating slots keeps a pass from reading the texture it writes. Three passes go scene
        // to ping, ping to pong, pong to final.
        auto& slot = i % 2 == 0 ? pingTarget_ : pongTarget_;
        RenderTexture* destination = last ? final : Sized(slot, view.pixelSize, 0, 1).get();
        passes[i]->RenderImage(source, destination);
        source = last ? nullptr : slot;
    }
    // With passes the last one has already written the final target; without them a multisampled
    // scene still has to be copied there.
    if (passes.empty() && drawTarget != final) Graphics::Blit(source, final);
    Graphics::SetRenderTarget(final);
    RunCommandBuffers(CameraEvent::AfterEverything, final);
    Graphics::SetRenderTarget(nullptr);
}

void Camera::DrawScene(const CameraView& view) {
    RenderSystem& system = World::Current().System<RenderSystem>();
    const bool clearColor = clearFlags == CameraClearFlags::Skybox || clearFlags == CameraClearFlags::SolidColor;
    Graphics::Clear(clearFlags != CameraClearFlags::Nothing, clearColor, backgroundColor);
    if (backgroundTexture) {
        Graphics::Blit(backgroundTexture, Graphics::renderTarget(), backgroundMaterial.get());
        // Depth is cleared again so that nothing the background left there can hide the scene.
        Graphics::Clear(true, false, backgroundColor);
    }
    ViewState state;
    state.view = view.view;
    state.projection = view.projection;
    state.cameraPosition = view.position;
    const Light* shadowing = nullptr;
    for (const Light* light : system.lights()) {
        if (!light->IsActiveAndEnabled() || light->IsDestroying()) continue;
        // The first directional light with shadows among the first four gathered is chosen. Its
        // index is the list size before it is pushed: after one point light it is 1.
        if (!shadowing && light->shadows != LightShadows::None && light->type == LightType::Directional &&
            state.lights.size() < 4)
            shadowing = light, state.shadow.light = static_cast<int>(state.lights.size());
        state.lights.push_back(light->Data());
    }
    Graphics::SetView(state);
    std::vector<Renderer*> visible;
    // Masking the layer with 31 keeps the shift within the int's bits.
    for (Renderer* r : system.renderers())
        if (!r->IsDestroying() && r->IsActiveAndEnabled() && (cullingMask & (1 << (r->sceneObject().layer & 31))))
            visible.push_back(r);
    // Shadow casters out of sight may still shade what is in sight: they are
    // chosen before the renderers outside the view are left out.
    if (shadowing && !replacementShader_) {
        state.shadow = system.shadowMap().Render(*shadowing, state.shadow.light, ShadowCasters(visible));
        // The view set earlier had no shadow map yet, so it is set again with the filled state.
        Graphics::SetView(state);
    }
    const Matrix4x4 viewProjection = view.projection * view.view;
    std::erase_if(visible, [&](const Renderer* r) { return OutsideView(*r, viewProjection); });
    // Replacement drawing ends here, without sorting or camera canvases.
    if (replacementShader_) return DrawReplaced(visible, view);
    DrawSorted(std::move(visible), view);
    CanvasRenderer::DrawCameraCanvases(*this, view);
}

void Camera::DrawReplaced(const std::vector<Renderer*>& renderers, const CameraView& view) {
    for (Renderer* r : renderers) {
        const auto& materials = r->activeMaterials();
        for (const auto& m : materials) {
            if (!m || !m->shader) continue;
            // The tag is tested per material, so a renderer may be drawn with only some of its
            // materials.
            if (!replacementTag_.empty() && m->shader->Tag(replacementTag_).empty()) continue;
            // Swapping the shader on a copy keeps the material's values and leaves the shared
            // original unchanged.
            Material replaced(*m);
            replaced.shader = replacementShader_;
            r->DrawGeometry(replaced, view, 0);
        }
    }
}

void Camera::RunCommandBuffers(CameraEvent event, RenderTexture* cameraTarget) {
    CommandContext context{View(), cameraTarget};
    // GetCommandBuffers returns a copy that shares ownership, so a list may be attached or
    // detached during the loop without upsetting it. The target is bound again after each list in
    // case it changed.
    for (const auto& list : GetCommandBuffers(event)) {
        list->Execute(context);
        Graphics::SetRenderTarget(cameraTarget);
    }
}

void Camera::SetReplacementShader(std::shared_ptr<Shader> shader, std::string tag) {
    replacementShader_ = std::move(shader);
    replacementTag_ = std::move(tag);
}

void Camera::OnEnable() { World::Current().System<RenderSystem>().Add(this); }

void Camera::OnDisable() {
    // The render system may already be gone when a camera is disabled, and then there is nothing
    // to remove it from.
    if (auto* system = World::Current().FindSystem<RenderSystem>()) system->Remove(this);
}

}  // namespace engine
