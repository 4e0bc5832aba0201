/*
 * Moves the food between stops, with its state held in startDelay, travelling and stop. Update
 * counts the delay down, then handles taps, then advances a running journey. TravelTo begins a
 * journey, while Arrived both moves the food and tests for the end, so it must be called just once
 * per frame.
 */
#include "lessons/explore/DigestedFoodScript.h"

#include "lessons/common/LessonLabel.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/engine/audio/AudioSource.h"
#include "platform/engine/particles/ParticleSystem.h"

namespace {

engine::ParticleSystem* ParticlesOf(const ObjectRef& food) { return food ? food->GetComponent<engine::ParticleSystem>() : nullptr; }

}  // namespace

void DigestedFoodScript::Update() {
    // Returning here keeps taps from being handled during the delay, and the first journey begins
    // in the frame that uses it up.
    if (startDelay > 0) {
        startDelay -= engine::Time::deltaTime();
        if (startDelay <= 0) TravelTo(0);
        return;
    }
    TapAnywhereScript::Update();
    if (travelling && Arrived()) {
        travelling = false;
        if (engine::ParticleSystem* particles = ParticlesOf(food)) particles->Pause();
    }
}

void DigestedFoodScript::OnTap() {
    // The check for an empty list also prevents a division by zero. With three stops, a tap at
    // stop 2 leads to (2 + 1) % 3 = 0.
    if (!travelling && !stops.empty()) TravelTo((stop + 1) % static_cast<int>(stops.size()));
}

void DigestedFoodScript::TravelTo(int next) {
    // Refusing a missing food or stop leaves travelling unset, so Arrived does not start on an
    // invalid index or an empty food reference.
    if (next >= static_cast<int>(stops.size()) || !food) return;
    stop = next;
    travelling = true;
    const auto k = static_cast<std::size_t>(next);
    if (auto* source = sceneObject().GetComponent<engine::AudioSource>(); source && k < audioList.size()) {
        source->SetClip(audioList[k]);
        source->Play();
    }
    if (engine::ParticleSystem* particles = ParticlesOf(food)) particles->Play();
    LessonLabel::SetText(descLabel.get(), "\t" + (k < descTexts.size() ? descTexts[k] : std::string()));
}

bool DigestedFoodScript::Arrived() {
    const engine::SceneObject* target = stops[static_cast<std::size_t>(stop)].get();
    // A stop without an object ends the journey at once, so the next tap can move on.
    if (!target) return true;
    const engine::Vector3 goal = target->transform().position();
    engine::Transform& mover = food->transform();
    const engine::Vector3 toGoal = goal - mover.position();
    const float step = travelSpeed * engine::Time::deltaTime();
    // Landing exactly on the goal when it is within one step avoids overshooting and normalizing a
    // zero vector. At speed 1 and 0.02 seconds a frame, a remaining 0.01 is covered in one go.
    mover.SetPosition(glm::length(toGoal) <= step ? goal : mover.position() + glm::normalize(toGoal) * step);
    std::vector<engine::Particle> particles;
    engine::ParticleSystem* effect = ParticlesOf(food);
    if (effect && effect->GetParticles(particles) > 0) {
        const bool world = effect->settings.simulationSpace == engine::ParticleSimulationSpace::World;
        // Unless simulated in world space, particle positions are relative to the food and must be
        // converted before being compared with the world-space goal.
        const engine::Vector3 first = world ? particles.front().position : mover.TransformPoint(particles.front().position);
        return glm::length(first - goal) <= proximity;
    }
    // Without particles the journey ends when the food itself is there, so taps are never locked out.
    return mover.position() == goal;
}
