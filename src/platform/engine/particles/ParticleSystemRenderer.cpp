/*
 * Turns the live particles into one world-space mesh and submits it with a single draw.
 * DrawGeometry sizes the buffers and works out each particle's centre and turned axes, and SetQuad
 * fills that particle's four vertices and six indices. The mesh is rebuilt on each call because
 * its corners and normals depend on the camera passed in.
 */
#include "platform/engine/particles/ParticleSystemRenderer.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/SceneObject.h"
#include "platform/engine/particles/ParticleSystem.h"
#include "platform/engine/render/Graphics.h"

namespace engine {
namespace {

// A white disc whose alpha falls off smoothly to the rim.
std::shared_ptr<Texture2D> SoftDisc() {
    // Built on first use and then shared by every renderer's default material.
    static std::shared_ptr<Texture2D> disc = [] {
        constexpr int size = 64;
        auto t = std::make_shared<Texture2D>(size, size);
        t->name = "Default-Particle";
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x) {
                // Distance of the pixel's centre from the picture's centre, as a share of the
                // radius.
                const float d = std::hypot(x + 0.5f - size / 2.0f, y + 0.5f - size / 2.0f) / (size / 2.0f);
                const float a = std::clamp(1 - d, 0.0f, 1.0f);
                // Doubling keeps the inner half opaque: d = 0.75 gives a = 0.25 and alpha 0.5,
                // while d = 1 gives 0.
                t->SetPixel(x, y, {1, 1, 1, std::min(1.0f, a * 2.0f)});
            }
        t->Apply();
        return t;
    }();
    return disc;
}

}  // namespace

void ParticleSystemRenderer::Describe(TypeBuilder<ParticleSystemRenderer>& t) { t.Base<Renderer>(); }

ParticleSystemRenderer::ParticleSystemRenderer() {
    auto material = std::make_shared<Material>("Particles/Alpha Blended");
    material->SetMainTexture(SoftDisc());
    sharedMaterials.push_back(std::move(material));
}

void ParticleSystemRenderer::DrawGeometry(Material& material, const CameraView& view, int pass) {
    ParticleSystem* system = sceneObject().GetComponent<ParticleSystem>();
    if (!system || system->particleCount() == 0) return;
    ParticleSimulation& sim = system->simulation();
    const bool local = sim.settings.simulationSpace == ParticleSimulationSpace::Local;
    const Matrix4x4& toWorld = transform().localToWorldMatrix();
    const std::size_t n = sim.particles().size();
    // Resizing to the exact count also drops quads left from a call with more particles.
    quads_.vertices.resize(n * 4);
    quads_.colors.resize(n * 4);
    quads_.uv.resize(n * 4);
    quads_.normals.assign(n * 4, -view.forward);
    quads_.triangles.resize(n * 6);
    for (std::size_t i = 0; i < n; ++i) {
        const Particle& p = sim.particles()[i];
        // Local positions need the object's matrix, with w = 1 so that its translation counts. The
        // mesh is drawn with an identity matrix, so all corners must already be in world space.
        const Vector3 centre = local ? Vector3(toWorld * Vector4(p.position, 1)) : p.position;
        const float half = sim.CurrentSize(p) / 2, turn = glm::radians(p.rotation);
        const float c = std::cos(turn) * half, s = std::sin(turn) * half;  // turned in the camera's plane
        SetQuad(i, centre, view.right * c + view.up * s, view.up * c - view.right * s, sim.CurrentColor(p));
    }
    quads_.MarkChanged();
    Graphics::DrawMesh(quads_, Matrix4x4(1), material, &propertyBlock, pass);
}

void ParticleSystemRenderer::SetQuad(std::size_t i, Vector3 centre, Vector3 right, Vector3 up, Color color) {
    const std::size_t v = i * 4;
    const Vector3 corners[4] = {centre - right - up, centre + right - up, centre + right + up, centre - right + up};
    const Vector2 uv[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    for (std::size_t k = 0; k < 4; ++k) {
        quads_.vertices[v + k] = corners[k];
        quads_.uv[v + k] = uv[k];
        quads_.colors[v + k] = color;
    }
    const auto b = static_cast<std::uint32_t>(v);
    // Two triangles share the diagonal: particle 2 has b = 8 and writes 8, 9, 10 and 8, 10, 11 at
    // index 12 onward.
    const std::uint32_t indices[6] = {b, b + 1, b + 2, b, b + 2, b + 3};
    std::copy(std::begin(indices), std::end(indices), quads_.triangles.begin() + static_cast<std::ptrdiff_t>(i * 6));
}

}  // namespace engine
