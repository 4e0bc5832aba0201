/*
 * Advances one particle simulation per component in LateUpdate and then works out which particles
 * entered trigger volumes. Calls that depend on the authored values go through simulation(), which
 * first copies the public settings in. Gravity and the volume test live in function-local statics,
 * so one installation serves every particle system. entered_ holds indices into the live particles
 * rather than copies, so code that replaces or clears the list drops them, and CheckTriggers
 * rebuilds them.
 */
#include "platform/engine/particles/ParticleSystem.h"

#include "platform/engine/SceneObject.h"
#include "platform/engine/Time.h"
#include "platform/engine/particles/ParticleSystemRenderer.h"

namespace engine {
namespace {

std::function<Vector3()>& Gravity() {
    static std::function<Vector3()> gravity = [] { return Vector3(0, -9.81f, 0); };
    return gravity;
}

std::function<bool(Component&, Vector3)>& VolumeTest() {
    static std::function<bool(Component&, Vector3)> test;
    return test;
}

}  // namespace

void ParticleSystem::Describe(TypeBuilder<ParticleSystem>& t) { PAGELUME_FIELDS(t, settings, triggerColliders); }

void ParticleSystem::SetGravitySource(std::function<Vector3()> gravity) {
    // An empty function is replaced by the default because Play and LateUpdate call the stored one
    // without testing it, and calling an empty std::function throws.
    Gravity() = gravity ? std::move(gravity) : [] { return Vector3(0, -9.81f, 0); };
}

// Unlike gravity, this may be left empty; CheckTriggers looks for that before calling it.
void ParticleSystem::SetVolumeTest(std::function<bool(Component&, Vector3)> inside) { VolumeTest() = std::move(inside); }

ParticleSimulation& ParticleSystem::simulation() {
    simulation_.settings = settings;
    return simulation_;
}

template <class F>
void ParticleSystem::ForSelfAndChildren(bool withChildren, F&& f) {
    if (!withChildren) return f(*this);
    for (ParticleSystem* p : sceneObject().GetComponentsInChildren<ParticleSystem>(true)) f(*p);
}

void ParticleSystem::Play(bool withChildren) {
    ForSelfAndChildren(withChildren, [](ParticleSystem& p) {
        p.paused_ = false;
        p.simulation().Play(p.transform().localToWorldMatrix(), Gravity()());
    });
}

void ParticleSystem::Stop(bool withChildren, ParticleStopBehavior behavior) {
    ForSelfAndChildren(withChildren, [behavior](ParticleSystem& p) {
        p.paused_ = false;
        p.simulation_.Stop(behavior);
    });
}

void ParticleSystem::Pause(bool withChildren) {
    ForSelfAndChildren(withChildren, [](ParticleSystem& p) { p.paused_ = true; });
}

void ParticleSystem::Clear(bool withChildren) {
    ForSelfAndChildren(withChildren, [](ParticleSystem& p) {
        p.simulation_.Clear();
        p.entered_.clear();
    });
}

void ParticleSystem::Emit(int count) { simulation().Emit(count, transform().localToWorldMatrix()); }

int ParticleSystem::GetParticles(std::vector<Particle>& out) {
    out.assign(simulation_.particles().begin(), simulation_.particles().end());
    return static_cast<int>(out.size());
}

void ParticleSystem::SetParticles(const std::vector<Particle>& particles, int count) {
    // A negative count takes the whole list and a larger one is cut to it: with 10 particles, 4
    // gives 4 and 25 gives 10.
    const std::size_t n = count < 0 ? particles.size() : std::min(particles.size(), static_cast<std::size_t>(count));
    simulation().SetParticles(std::span(particles.data(), n));
    entered_.clear();
}

int ParticleSystem::GetEnteredParticles(std::vector<Particle>& out) const {
    out.clear();
    auto live = const_cast<ParticleSimulation&>(simulation_).particles();
    // entered_ is sorted, so indices past the end form its tail. Skipping them keeps out[k] paired
    // with entered_[k], which SetEnteredParticles relies on.
    for (std::size_t i : entered_)
        if (i < live.size()) out.push_back(live[i]);
    return static_cast<int>(out.size());
}

void ParticleSystem::SetEnteredParticles(const std::vector<Particle>& particles) {
    auto live = simulation_.particles();
    for (std::size_t k = 0; k < particles.size() && k < entered_.size(); ++k)
        if (entered_[k] < live.size()) live[entered_[k]] = particles[k];
}

void ParticleSystem::Awake() {
    if (!sceneObject().GetComponent<ParticleSystemRenderer>()) sceneObject().AddComponent<ParticleSystemRenderer>();
}

void ParticleSystem::OnEnable() {
    if (settings.playOnAwake) Play(false);
}

void ParticleSystem::OnDisable() { Stop(false, ParticleStopBehavior::StopEmittingAndClear); }

void ParticleSystem::LateUpdate() {
    if (paused_) return;
    // Simulating first lets the trigger check see this frame's positions.
    simulation().Simulate(Time::deltaTime(), transform().localToWorldMatrix(), Gravity()());
    CheckTriggers();
}

void ParticleSystem::CheckTriggers() {
    // Cleared ahead of the early return, so a frame without particles or volumes doesn't keep
    // older indices.
    entered_.clear();
    // Dead references go first because the test below dereferences triggerColliders[i] without a
    // null check.
    std::erase_if(triggerColliders, [](const Ref<Component>& c) { return !c; });
    if (triggerColliders.empty() || !VolumeTest() || simulation_.particleCount() == 0) return;
    const auto entered = simulation_.CheckTriggers(
        triggerColliders.size(),
        [this](std::size_t i, Vector3 p) { return triggerColliders[i]->IsActiveAndEnabled() && VolumeTest()(*triggerColliders[i], p); },
        transform().localToWorldMatrix());
    for (const auto& perVolume : entered) entered_.insert(entered_.end(), perVolume.begin(), perVolume.end());
    if (entered_.empty()) return;
    // A particle entering two volumes is listed twice, and unique only drops adjacent repeats,
    // hence the sort: {5, 2} and {2} become 2, 2, 5 and then 2, 5.
    std::sort(entered_.begin(), entered_.end());
    entered_.erase(std::unique(entered_.begin(), entered_.end()), entered_.end());
    for (const auto& component : sceneObject().components())
        if (component->IsActiveAndEnabled()) component->OnParticleTrigger();
}

}  // namespace engine
