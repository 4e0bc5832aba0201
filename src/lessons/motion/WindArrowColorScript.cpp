/*
 * Brings the first particle's position into world space and compares it with the two markers.
 * Between markers nothing is written, so the tail keeps its last colour.
 */
#include "lessons/motion/WindArrowColorScript.h"

#include <vector>

#include "lessons/common/ParticleSpace.h"
#include "platform/engine/Transform.h"

namespace {
// An unset marker is near nothing.
bool Near(const engine::Ref<engine::SceneObject>& marker, engine::Vector3 point) {
    return marker && glm::distance(marker->transform().position(), point) <= 0.1f;
}
}  // namespace

void WindArrowColorScript::Update() {
    auto* effect = sceneObject().GetComponent<engine::ParticleSystem>();
    if (!effect || !tailEffect) return;
    std::vector<engine::Particle> particles;
    if (effect->GetParticles(particles) == 0) return;
    const engine::Vector3 head = ParticleSpace::ToWorld(*effect, particles.front().position);
    if (Near(startTransform, head)) tailEffect->settings.startColor = firstColor;
    // Tested second, so secondColor wins where both markers are in reach.
    if (Near(pointOfChange, head)) tailEffect->settings.startColor = secondColor;
}
