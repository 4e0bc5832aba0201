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
    static std::shared_ptr<Texture2D> disc = [] {
        constexpr int size = 64;
        auto t = std::make_shared<Texture2D>(size, size);
        t->name = "Default-Particle";
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x) {
                const float d = std::hypot(x + 0.5f - size / 2.0f, y + 0.5f - size / 2.0f) / (size / 2.0f);
                const float a = std::clamp(1 - d, 0.0f, 1.0f);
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

void ParticleSystemRenderer::DrawGeometry(Material& material, const CameraView& view) {
    ParticleSystem* system = sceneObject().GetComponent<ParticleSystem>();
    if (!system || system->particleCount() == 0) return;
    ParticleSimulation& sim = system->simulation();
    const bool local = sim.settings.simulationSpace == ParticleSimulationSpace::Local;
    const Matrix4x4& toWorld = transform().localToWorldMatrix();
    const std::size_t n = sim.particles().size();
    quads_.vertices.resize(n * 4);
    quads_.colors.resize(n * 4);
    quads_.uv.resize(n * 4);
    quads_.normals.assign(n * 4, -view.forward);
    quads_.triangles.resize(n * 6);
    for (std::size_t i = 0; i < n; ++i) {
        const Particle& p = sim.particles()[i];
        const Vector3 centre = local ? Vector3(toWorld * Vector4(p.position, 1)) : p.position;
        const float half = sim.CurrentSize(p) / 2;
        const Vector3 r = view.right * half, u = view.up * half;
        const Color c = sim.CurrentColor(p);
        const std::size_t v = i * 4;
        quads_.vertices[v] = centre - r - u;
        quads_.vertices[v + 1] = centre + r - u;
        quads_.vertices[v + 2] = centre + r + u;
        quads_.vertices[v + 3] = centre - r + u;
        std::fill_n(quads_.colors.begin() + static_cast<std::ptrdiff_t>(v), 4, c);
        quads_.uv[v] = {0, 0};
        quads_.uv[v + 1] = {1, 0};
        quads_.uv[v + 2] = {1, 1};
        quads_.uv[v + 3] = {0, 1};
        const auto b = static_cast<std::uint32_t>(v);
        std::copy_n(std::initializer_list<std::uint32_t>{b, b + 1, b + 2, b, b + 2, b + 3}.begin(), 6,
                    quads_.triangles.begin() + static_cast<std::ptrdiff_t>(i * 6));
    }
    quads_.MarkChanged();
    Graphics::DrawMesh(quads_, Matrix4x4(1), material, &propertyBlock);
}

}  // namespace engine
