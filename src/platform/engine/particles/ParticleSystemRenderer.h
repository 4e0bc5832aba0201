#pragma once
// Draws the particles of the ParticleSystem on its object as quads facing the
// camera, with each particle's current size, colour and rotation. Uses
// "Particles/Alpha Blended" with a soft round picture unless materials are given.
#include "platform/engine/render/Mesh.h"
#include "platform/engine/render/Renderer.h"

namespace engine {

class ParticleSystemRenderer : public Renderer {
public:
    static void Describe(TypeBuilder<ParticleSystemRenderer>& t);
    ParticleSystemRenderer();

    void DrawGeometry(Material& material, const CameraView& view, int pass) override;

private:
    /// Writes the quad of particle i.
    void SetQuad(std::size_t i, Vector3 centre, Vector3 right, Vector3 up, Color color);

    Mesh quads_;
};

}  // namespace engine
