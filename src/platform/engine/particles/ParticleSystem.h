#pragma once
// A particle effect on a scene object: its simulation (see ParticleSimulation)
// advanced every frame after the late updates, play / stop / clear for it and
// its child effects, the live particles read and written, and a trigger volume
// check that tells the object's components when particles enter a collider.
// A ParticleSystemRenderer on the same object draws it (added when missing).
#include <functional>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/TypeBuilder.h"
#include "platform/engine/particles/ParticleSimulation.h"

namespace engine {

class ParticleSystem : public Component {
public:
    static void Describe(TypeBuilder<ParticleSystem>& t);

    /// The authored settings (start values, emission, shape, over-lifetime
    /// changes); code may change them at any time.
    ParticleSettings settings;
    /// Colliders whose volumes report entering particles (see OnParticleTrigger).
    std::vector<Ref<Component>> triggerColliders;

    void Play(bool withChildren = true);
    void Stop(bool withChildren = true, ParticleStopBehavior behavior = ParticleStopBehavior::StopEmitting);
    void Clear(bool withChildren = true);
    /// Freezes the live particles and the emission where they are; Play goes on from there.
    void Pause(bool withChildren = true);
    bool isPaused() const { return paused_; }
    /// Emits particles now.
    void Emit(int count);

    bool isPlaying() const { return simulation_.isPlaying(); }
    bool isEmitting() const { return simulation_.isEmitting(); }
    bool IsAlive() const { return simulation_.IsAlive(); }
    int particleCount() const { return simulation_.particleCount(); }
    /// The simulation underneath, its settings brought up to date.
    ParticleSimulation& simulation();

    /// Copies the live particles into out; returns their number.
    int GetParticles(std::vector<Particle>& out);
    /// Replaces the live particles with the first count of these (all when -1).
    void SetParticles(const std::vector<Particle>& particles, int count = -1);
    /// The particles that entered a trigger volume this frame (copies).
    int GetEnteredParticles(std::vector<Particle>& out) const;
    /// Writes changed copies of the entered particles back (same order as read).
    void SetEnteredParticles(const std::vector<Particle>& particles);

    /// Where gravity comes from (the physics layer installs the world's gravity;
    /// (0, -9.81, 0) otherwise).
    static void SetGravitySource(std::function<Vector3()> gravity);
    /// How a point is tested against a collider's volume (installed by the
    /// physics layer; without it trigger colliders report nothing).
    static void SetVolumeTest(std::function<bool(Component& collider, Vector3 worldPoint)> inside);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

private:
    template <class F>
    void ForSelfAndChildren(bool withChildren, F&& f);
    void CheckTriggers();

    ParticleSimulation simulation_;
    bool paused_ = false;
    std::vector<std::size_t> entered_;
};

}  // namespace engine
