/*
 * Issues the OpenGL calls for drawing, with the target, view, shadow switch and draw count held in
 * file-level variables that persist between calls. A caller sets the target and view first;
 * DrawMesh then binds the shader, applies its fixed state, fills each uniform from the view or
 * from the property chain, and draws. Blit combines SetRenderTarget and DrawMesh with a shared
 * quad. Without a context no GL call is made, though the target and view are still recorded.
 */
#include "platform/engine/render/Graphics.h"

#include <algorithm>

#include <epoxy/gl.h>
#include <glm/gtc/type_ptr.hpp>

#include "platform/engine/render/GraphicsContext.h"
#include "platform/engine/render/ShadowMap.h"
#include "platform/engine/render/UiBatcher.h"

namespace engine {
namespace {

// Borrowed pointer: it has to stay valid while it is set, since TargetSize, Clear and DrawMesh
// dereference it.
RenderTexture* target = nullptr;
ViewState currentView;
bool receivingShadows = true;
int drawCallCount = 0;
// Bounds both the arrays and the count sent: with six lights in the view, LightCount is 4 and the
// last two are ignored.
constexpr int maxLights = 4;

bool HasContext() { return GraphicsContext::Current() != nullptr && GpuGeneration() != 0; }

// Sets each state explicitly, on or off, so nothing carries over from the previous material.
// OpenGL writes no depth while the depth test is disabled, so zWrite matters only together with
// zTest.
void ApplyState(const Shader& shader) {
    shader.zTest() ? glEnable(GL_DEPTH_TEST) : glDisable(GL_DEPTH_TEST);
    // Equal depths pass, so a surface drawn again in a further pass is not rejected by its own
    // depth.
    glDepthFunc(GL_LEQUAL);
    glDepthMask(shader.zWrite() ? GL_TRUE : GL_FALSE);
    shader.cull() ? glEnable(GL_CULL_FACE) : glDisable(GL_CULL_FACE);
    switch (shader.blend()) {
        case BlendMode::Off: glDisable(GL_BLEND); break;
        case BlendMode::Alpha:
            glEnable(GL_BLEND);
            // Alpha has its own source factor of one so that coverage accumulates in the target:
            // 0.5 over 0.5 gives 0.5 + 0.5 * 0.5 = 0.75, where source alpha as the factor would
            // give 0.5.
            glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
            break;
        case BlendMode::Additive:
            glEnable(GL_BLEND);
            glBlendFunc(GL_SRC_ALPHA, GL_ONE);
            break;
        case BlendMode::Premultiplied:
            glEnable(GL_BLEND);
            glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
            break;
    }
}

// A 1x1 depth picture for the shadow sampler while there is no shadow.
unsigned NoShadowTexture() {
    static unsigned texture = 0, generation = 0;
    // A texture name belongs to its context, so the picture is made again when the generation
    // changes. No live context has generation 0, which forces the first creation.
    if (generation != GpuGeneration()) {
        generation = GpuGeneration();
        texture = ShadowMap::MakeDepthTexture(1);
    }
    return texture;
}

// One test decides the flag given to Shader::Use, the depth picture bound and the index in
// ShadowParams, so the three agree within a draw.
bool Shadowed(const ShadowState& s) { return receivingShadows && s.light >= 0 && s.depthTexture != 0; }

// Colours carry the range in w. Positions carry w 1 for a point light and w 0 for a directional
// one, whose xyz points back towards the light: a direction of (0, -2, 0) is sent as (0, 1, 0, 0).
// Unfilled slots stay zero.
void SetLightArray(const Shader::Uniform& u, const ViewState& v) {
    Vector4 values[maxLights]{};
    for (std::size_t i = 0; i < v.lights.size() && i < maxLights; ++i) {
        const LightData& l = v.lights[i];
        values[i] = u.builtIn == Shader::BuiltIn::LightColor ? Vector4(l.color.r, l.color.g, l.color.b, l.range)
                    : l.directional                         ? Vector4(-glm::normalize(l.direction), 0)
                                                            : Vector4(l.position, 1);
    }
    // The limit of maxLights keeps the upload inside values when a shader declares a longer array.
    glUniform4fv(u.location, std::min(u.size, maxLights), glm::value_ptr(values[0]));
}

// Sets a built-in uniform (told apart when the shader was linked).
void SetBuiltIn(const Shader::Uniform& u, const Matrix4x4& model, int& textureUnit) {
    using B = Shader::BuiltIn;
    const ViewState& v = currentView;
    const ShadowState& s = v.shadow;
    switch (u.builtIn) {
        case B::Model: glUniformMatrix4fv(u.location, 1, GL_FALSE, glm::value_ptr(model)); break;
        case B::View: glUniformMatrix4fv(u.location, 1, GL_FALSE, glm::value_ptr(v.view)); break;
        case B::Projection: glUniformMatrix4fv(u.location, 1, GL_FALSE, glm::value_ptr(v.projection)); break;
        case B::CameraPosition: glUniform3fv(u.location, 1, glm::value_ptr(v.cameraPosition)); break;
        case B::Ambient: glUniform4f(u.location, v.ambient.r, v.ambient.g, v.ambient.b, v.ambient.a); break;
        case B::LightCount:
            glUniform1i(u.location, std::min<int>(maxLights, static_cast<int>(v.lights.size())));
            break;
        case B::LightPosition:
        case B::LightColor: SetLightArray(u, v); break;
        case B::ShadowMap:
            glActiveTexture(GL_TEXTURE0 + textureUnit);
            glBindTexture(GL_TEXTURE_2D, Shadowed(s) ? s.depthTexture : NoShadowTexture());
            // Samplers take consecutive units within a draw, sharing this counter with
            // SetProperty, so no two use the same unit.
            glUniform1i(u.location, textureUnit++);
            glActiveTexture(GL_TEXTURE0);
            break;
        case B::WorldToShadow: glUniformMatrix4fv(u.location, 1, GL_FALSE, glm::value_ptr(s.worldToShadow)); break;
        case B::ShadowParams:
            // An index of -1 marks the absence of a shadow; the other three values are sent
            // regardless.
            glUniform4f(u.location, Shadowed(s) ? static_cast<float>(s.light) : -1.0f, s.strength, s.soft ? 1.0f : 0.0f,
                        s.texelSize);
            break;
        case B::None: break;
    }
}

// The first match wins, and null means that no level has the name, which SetProperty turns into a
// fallback. The material must have a shader; DrawMesh checks that beforehand.
const ShaderProperties::Value* Lookup(const std::string& name, const ShaderProperties* overrides,
                                      const Material& material) {
    if (overrides)
        if (const auto* v = overrides->Find(name)) return v;
    if (const auto* v = material.properties().Find(name)) return v;
    if (const auto* v = Shader::Globals().Find(name)) return v;
    return material.shader->defaults().Find(name);
}

void SetProperty(const Shader::Uniform& u, const ShaderProperties::Value* value, int& textureUnit) {
    if (u.type == GL_SAMPLER_2D) {
        const auto* texture = value ? std::get_if<std::shared_ptr<Texture>>(value) : nullptr;
        Texture* t = texture && *texture ? texture->get() : Graphics::WhiteTexture().get();
        glActiveTexture(GL_TEXTURE0 + textureUnit);
        // Called while the sampler's unit is active, because OpenGL binds textures to the active
        // unit.
        t->GpuTexture();
        glUniform1i(u.location, textureUnit++);
        glActiveTexture(GL_TEXTURE0);
        return;
    }
    // Fallbacks for a value that is missing or of an unsuitable type: ones for vectors, (1, 1, 0,
    // 0) for tiling, 0 for numbers and identity for matrices.
    Vector4 vector = u.tiling ? Vector4(1, 1, 0, 0) : Vector4(1);
    float number = 0;
    Matrix4x4 matrix(1);
    if (value) {
        // Floats and vectors convert to each other: 0.5 fills a vec4 with 0.5 in each component,
        // and (3, 4, 0, 0) read as a float gives 3.
        if (const auto* f = std::get_if<float>(value)) number = *f, vector = Vector4(*f);
        if (const auto* v = std::get_if<Vector4>(value)) vector = *v, number = v->x;
        if (const auto* m = std::get_if<Matrix4x4>(value)) matrix = *m;
    }
    switch (u.type) {
        case GL_FLOAT: glUniform1f(u.location, number); break;
        case GL_INT: glUniform1i(u.location, static_cast<int>(number)); break;
        case GL_FLOAT_VEC2: glUniform2f(u.location, vector.x, vector.y); break;
        case GL_FLOAT_VEC3: glUniform3f(u.location, vector.x, vector.y, vector.z); break;
        case GL_FLOAT_VEC4: glUniform4fv(u.location, 1, glm::value_ptr(vector)); break;
        case GL_FLOAT_MAT4: glUniformMatrix4fv(u.location, 1, GL_FALSE, glm::value_ptr(matrix)); break;
        default: break;
    }
}

// Spans -1 to 1 in x and y, which is all of clip space at w 1, with uv (0, 0) at the bottom left.
Mesh& FullScreenQuad() {
    static Mesh quad = [] {
        Mesh m;
        m.vertices = {{-1, -1, 0}, {1, -1, 0}, {1, 1, 0}, {-1, 1, 0}};
        m.uv = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
        m.triangles = {0, 1, 2, 0, 2, 3};
        return m;
    }();
    return quad;
}

}  // namespace

void Graphics::SetRenderTarget(RenderTexture* t) {
    // Recorded before TargetSize is called, which reads it. The viewport below covers the full
    // target, so a narrower SetViewport has to follow this call.
    target = t;
    if (!HasContext()) return;
    const glm::ivec2 size = TargetSize();
    glBindFramebuffer(GL_FRAMEBUFFER, t ? t->Framebuffer() : GraphicsContext::Current()->ScreenFramebuffer());
    glViewport(0, 0, size.x, size.y);
}

RenderTexture* Graphics::renderTarget() { return target; }

glm::ivec2 Graphics::TargetSize() {
    if (target) return {target->width(), target->height()};
    return GraphicsContext::Current() ? GraphicsContext::Current()->DrawableSize() : glm::ivec2(0);
}

void Graphics::SetViewport(int x, int y, int width, int height) {
    if (HasContext()) glViewport(x, y, width, height);
}

void Graphics::SetScissor(std::optional<glm::ivec4> r) {
    if (!HasContext()) return;
    if (!r) return glDisable(GL_SCISSOR_TEST);
    glEnable(GL_SCISSOR_TEST);
    // OpenGL rejects a negative size and would keep the old rectangle; clamped to 0, the rectangle
    // is empty and nothing is drawn.
    glScissor(r->x, r->y, std::max(r->z, 0), std::max(r->w, 0));
}

void Graphics::Clear(bool clearDepth, bool clearColor, Color color) {
    if (!HasContext() || (!clearDepth && !clearColor)) return;
    // glClear obeys the scissor and the write masks, so a leftover rectangle or a last shader
    // without zWrite would leave old contents behind. The scissor stays off afterwards and must be
    // set again if needed.
    glDisable(GL_SCISSOR_TEST);
    glClearColor(color.r, color.g, color.b, color.a);
    glDepthMask(GL_TRUE);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glClear((clearDepth ? GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT : 0) | (clearColor ? GL_COLOR_BUFFER_BIT : 0));
    if (target) target->MarkDrawn();
}

void Graphics::SetView(const ViewState& view) { currentView = view; }
void Graphics::SetReceivingShadows(bool receiving) { receivingShadows = receiving; }
const ViewState& Graphics::view() { return currentView; }

void Graphics::DrawMesh(Mesh& mesh, const Matrix4x4& model, Material& material, const ShaderProperties* overrides,
                        int pass) {
    if (UiBatcher::collecting()) {
        // Only pass 0 can be batched, and an accepted mesh is not added to the draw count here.
        if (pass == 0 && HasContext() && UiBatcher::Add(mesh, model, material, overrides)) return;
        UiBatcher::Flush();  // what was batched goes first
    }
    // Use comes before the uniforms because glUniform calls act on the program in use. If it
    // fails, nothing is drawn or counted.
    if (!HasContext() || !material.shader || !material.shader->Use(pass, Shadowed(currentView.shadow))) return;
    const Shader& shader = *material.shader;
    ApplyState(shader);
    int textureUnit = 0;
    for (const Shader::Uniform& u : shader.uniforms()) {
        if (u.builtIn != Shader::BuiltIn::None)
            SetBuiltIn(u, model, textureUnit);
        else
            SetProperty(u, Lookup(u.name, overrides, material), textureUnit);
    }
    mesh.Draw();
    ++drawCallCount;
    if (target) target->MarkDrawn();
}

void Graphics::Blit(const std::shared_ptr<Texture>& source, RenderTexture* destination, Material* material, int pass) {
    if (!HasContext()) return;
    static Material blit("Hidden/Blit");
    Material& m = material ? *material : blit;
    ShaderProperties input;
    // Passed as an override, so the source wins over a "_MainTex" stored in the material.
    input.SetTexture("_MainTex", source);
    // A 200 x 100 source gives (0.005, 0.01, 200, 100).
    if (source) input.SetVector("_MainTex_TexelSize", Vector4(1.0f / source->width(), 1.0f / source->height(),
                                                               source->width(), source->height()));
    if (source) source->GpuTexture();  // resolves a multisampled source before its target changes
    SetRenderTarget(destination);
    DrawMesh(FullScreenQuad(), Matrix4x4(1), m, &input, pass);
}

std::shared_ptr<Texture2D> Graphics::ReadPixels() {
    if (!HasContext()) return nullptr;
    if (target) return target->ReadPixels();
    const glm::ivec2 size = TargetSize();
    return ReadFramebuffer(GraphicsContext::Current()->ScreenFramebuffer(), size.x, size.y);
}

void Graphics::Finish() {
    if (HasContext()) glFinish();
}

std::shared_ptr<Texture2D> Graphics::WhiteTexture() {
    // The static keeps the texture alive, so the raw pointer SetProperty takes from it stays
    // valid.
    static auto white = std::make_shared<Texture2D>(1, 1, Color::White());
    return white;
}

int Graphics::drawCalls() { return drawCallCount; }
void Graphics::ResetStatistics() { drawCallCount = 0; }

}  // namespace engine
