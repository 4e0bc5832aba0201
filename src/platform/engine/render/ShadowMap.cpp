/*
 * Draws the casters' depth from the light into one square depth texture and returns the matrix and
 * settings for sampling it. Render collects the corners of the casters' world boxes, fits an
 * orthographic light view around them, draws the casters into a depth-only framebuffer, then puts
 * the earlier target and view back. The GL objects are made on the first Render with something to
 * draw, and again when GpuGeneration has changed, because GL names belong to the context that made
 * them.
 */
#include "platform/engine/render/ShadowMap.h"

#include <algorithm>
#include <limits>

#include <epoxy/gl.h>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/engine/Transform.h"
#include "platform/engine/render/GraphicsContext.h"
#include "platform/engine/render/Light.h"
#include "platform/engine/render/Renderer.h"

namespace engine {
namespace {

// The corners of the casters' boxes (none when no caster has a size).
std::vector<Vector3> CasterCorners(const std::vector<Renderer*>& casters) {
    std::vector<Vector3> corners;
    // Bits 0, 1 and 2 of i pick the maximum over the minimum in x, y and z: i = 5 gives max x, min
    // y, max z.
    for (const Renderer* r : casters)
        if (const auto box = r->WorldBounds())
            for (int i = 0; i < 8; ++i)
                corners.emplace_back(i & 1 ? (*box)[1].x : (*box)[0].x, i & 2 ? (*box)[1].y : (*box)[0].y,
                                     i & 4 ? (*box)[1].z : (*box)[0].z);
    return corners;
}

// The light's view looking along its direction, and an orthographic box around the points.
ViewState LightView(const Vector3& direction, const std::vector<Vector3>& points) {
    const Vector3 forward = glm::normalize(direction);
    // lookAt takes a cross product of forward and up, which vanishes when they are parallel, so a
    // light within about 8 degrees of vertical uses z as up.
    const Vector3 up = std::abs(forward.y) > 0.99f ? Vector3(0, 0, 1) : Vector3(0, 1, 0);
    ViewState view;
    view.view = glm::lookAt(Vector3(0), forward, up);
    // Inverted limits let the first point set both ends. With no points they would stay inverted,
    // which is why Render returns early on empty corners.
    Vector3 lo(std::numeric_limits<float>::max()), hi(std::numeric_limits<float>::lowest());
    for (const Vector3& p : points) {
        const Vector3 q(view.view * Vector4(p, 1));
        lo = glm::min(lo, q);
        hi = glm::max(hi, q);
    }
    // The floor of 0.001 keeps a flat set of points from giving a zero extent, which the
    // projection would divide by. Eye z from -12 to -2 widens by 0.5 to -12.5 and -1.5, so near is
    // 1.5 and far 12.5.
    const Vector3 margin = glm::max((hi - lo) * 0.05f, Vector3(0.001f));
    lo -= margin;
    hi += margin;
    // Eye space looks down -z: the nearest caster has the largest z.
    view.projection = glm::orthoNO(lo.x, hi.x, lo.y, hi.y, -hi.z, -lo.z);
    return view;
}

}  // namespace

ShadowMap::~ShadowMap() {
    if (texture_ != 0 && generation_ == GpuGeneration()) Destroy();  // made in the context still current
}

unsigned ShadowMap::MakeDepthTexture(int size) {
    unsigned texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, size, size, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // Shadow samplers now get the result of "reference <= stored depth" instead of the depth, and
    // linear filtering can blend neighbouring results.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    if (size == 1) {  // nothing casts: everything compares as lit
        // The largest unsigned value is normalised to depth 1.0, the far end, so references in
        // 0..1 pass GL_LEQUAL.
        const unsigned far = std::numeric_limits<unsigned>::max();
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, 1, 1, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, &far);
    }
    glBindTexture(GL_TEXTURE_2D, 0);
    return texture;
}

void ShadowMap::Create() {
    // Names left from another generation are overwritten, not deleted: in the present context the
    // same numbers may belong to other objects.
    generation_ = GpuGeneration();
    texture_ = MakeDepthTexture(kSize);
    glGenFramebuffers(1, &framebuffer_);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, texture_, 0);
    // Only depth is attached, so colour drawing and reading are turned off; some GL versions call
    // the framebuffer incomplete otherwise.
    const GLenum none = GL_NONE;
    glDrawBuffers(1, &none);
    glReadBuffer(GL_NONE);
}

void ShadowMap::Destroy() {
    glDeleteFramebuffers(1, &framebuffer_);
    glDeleteTextures(1, &texture_);
    framebuffer_ = texture_ = 0;
}

ShadowState ShadowMap::Render(const Light& light, int lightIndex, const std::vector<Renderer*>& casters) {
    const auto corners = CasterCorners(casters);
    if (corners.empty() || !GraphicsContext::Current() || GpuGeneration() == 0) return {};
    if (generation_ != GpuGeneration()) Create();
    static Material caster("Hidden/ShadowCaster");

    // Saved before SetView replaces the view that Graphics shares with the rest of the drawing.
    RenderTexture* const target = Graphics::renderTarget();
    const ViewState cameraView = Graphics::view();
    const ViewState lightView = LightView(light.transform().forward(), corners);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glViewport(0, 0, kSize, kSize);
    glClear(GL_DEPTH_BUFFER_BIT);
    glEnable(GL_POLYGON_OFFSET_FILL);
    // The first value scales with a surface's slope and the second is a constant step; both push
    // the stored depth away from the light.
    glPolygonOffset(2.0f, 4.0f);  // keeps lit surfaces from shadowing themselves
    Graphics::SetView(lightView);
    // Casters without bounds are drawn too, though they had no part in fitting the box.
    for (Renderer* r : casters) r->DrawGeometry(caster, CameraView{}, 0);
    glDisable(GL_POLYGON_OFFSET_FILL);
    Graphics::SetRenderTarget(target);
    Graphics::SetView(cameraView);

    ShadowState state;
    state.light = lightIndex;
    state.depthTexture = texture_;
    // Takes world points to -1..1 on each axis; no rescaling to the 0..1 of texture coordinates is
    // included.
    state.worldToShadow = lightView.projection * lightView.view;
    state.strength = std::clamp(light.shadowStrength, 0.0f, 1.0f);
    state.soft = light.shadows == LightShadows::Soft;
    state.texelSize = 1.0f / kSize;
    return state;
}

}  // namespace engine
