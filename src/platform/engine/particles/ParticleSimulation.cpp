/*
 * Moves a set of particles through time and adds new ones. Simulate scales the time and hands it
 * to Step, which ages and moves the living particles, works out from rate and bursts how many are
 * due, and has EmitOne create them. Play resets the clock and may run Step ahead for a prewarm,
 * while Emit goes to EmitOne directly. Random draws share one generator, so a fixed seed repeats
 * an effect only if the same calls come in the same order. Current size and colour are computed
 * from a particle's age on request, not stored.
 */
#include "platform/engine/particles/ParticleSimulation.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/TypeBuilder.h"

namespace engine {
namespace {

constexpr float prewarmStep = 1.0f / 30.0f;

// Life fraction of a particle: 0 when born, 1 when it dies.
float Age(const Particle& p) {
    // With a start lifetime of 5 and 4 seconds remaining, the result is 0.2. A start lifetime of
    // zero counts as the end of life and avoids the division.
    return p.startLifetime > 0 ? std::clamp(1 - p.remainingLifetime / p.startLifetime, 0.0f, 1.0f) : 1.0f;
}

}  // namespace

void MinMaxValue::Describe(TypeBuilder<MinMaxValue>& t) { PAGELUME_FIELDS(t, min, max); }
void MinMaxColor::Describe(TypeBuilder<MinMaxColor>& t) { PAGELUME_FIELDS(t, min, max); }
void ParticleBurst::Describe(TypeBuilder<ParticleBurst>& t) { PAGELUME_FIELDS(t, time, count, cycles, interval); }
void ParticleShape::Describe(TypeBuilder<ParticleShape>& t) {
    PAGELUME_FIELDS(t, shapeType, angle, radius, scale, position, rotation);
}
void ParticleSettings::Describe(TypeBuilder<ParticleSettings>& t) {
    PAGELUME_FIELDS(t, duration, loop, prewarm, playOnAwake, startLifetime, startSpeed, startSize, startColor,
                    startRotation, rotationOverLifetime, gravityModifier, simulationSpeed, maxParticles,
                    simulationSpace, emissionEnabled, rateOverTime, bursts, shape, colorOverLifetime,
                    sizeOverLifetimeEnabled, sizeOverLifetime, velocityOverLifetime, useAutoRandomSeed, randomSeed);
}

void ParticleSimulation::Play(const Matrix4x4& emitterToWorld, Vector3 gravity) {
    if (playing_) return;
    // Seeds once per simulation, so playing again after a stop continues the random sequence
    // instead of repeating it.
    if (!seeded_) {
        rng_.seed(settings.useAutoRandomSeed ? std::random_device{}() : settings.randomSeed);
        seeded_ = true;
    }
    playing_ = true;
    time_ = 0;
    emissionDebt_ = 0;
    // Needs playing_ set above, as Step emits nothing otherwise. The steps are not scaled by
    // simulationSpeed: a duration of 5 takes about 150 of them.
    if (settings.prewarm && settings.loop && settings.duration > 0)
        for (float t = 0; t < settings.duration; t += prewarmStep) Step(prewarmStep, emitterToWorld, gravity);
}

// Without clearing, later steps still age and move the living particles but create no more.
void ParticleSimulation::Stop(ParticleStopBehavior behavior) {
    playing_ = false;
    if (behavior == ParticleStopBehavior::StopEmittingAndClear) Clear();
}

bool ParticleSimulation::isEmitting() const {
    return playing_ && settings.emissionEnabled && (settings.loop || time_ < settings.duration);
}

void ParticleSimulation::Emit(int count, const Matrix4x4& emitterToWorld) {
    // Emit may come before the first Play, so it seeds as well.
    if (!seeded_) {
        rng_.seed(settings.useAutoRandomSeed ? std::random_device{}() : settings.randomSeed);
        seeded_ = true;
    }
    for (int i = 0; i < count; ++i) EmitOne(emitterToWorld);
}

void ParticleSimulation::Simulate(float dt, const Matrix4x4& emitterToWorld, Vector3 gravity) {
    if (dt <= 0 || settings.simulationSpeed <= 0) return;
    Step(dt * settings.simulationSpeed, emitterToWorld, gravity);
}

void ParticleSimulation::Step(float dt, const Matrix4x4& emitterToWorld, Vector3 gravity) {
    Vector3 pull = gravity * settings.gravityModifier;
    // In local space the world's gravity is turned into the emitter's axes, so particles still
    // fall downwards in the world when the emitter is tilted. Without pull the inverse is skipped.
    if (settings.simulationSpace == ParticleSimulationSpace::Local && pull != Vector3(0))
        pull = glm::inverse(glm::mat3(emitterToWorld)) * pull;
    // Ageing comes before emission, so particles born in this step keep their full lifetime and
    // their starting position.
    std::erase_if(particles_, [dt](Particle& p) { return (p.remainingLifetime -= dt) <= 0; });
    for (Particle& p : particles_) {
        p.velocity += pull * dt;
        // velocityOverLifetime is added to the movement, not to the stored velocity, so it does
        // not build up from step to step.
        p.position += (p.velocity + settings.velocityOverLifetime) * dt;
        p.rotation += p.angularVelocity * dt;
    }
    if (!playing_) return;
    // The lower bound keeps the fmod below from dividing by zero.
    const float duration = std::max(settings.duration, 1e-3f);
    int count = 0;
    if (isEmitting()) {
        // Carries the fraction of a particle over: at rate 10 and steps of 0.25 s, the first step
        // owes 2.5, emits 2 and keeps 0.5, and the next emits 3.
        emissionDebt_ += std::max(settings.rateOverTime, 0.0f) * dt;
        count = static_cast<int>(emissionDebt_);
        emissionDebt_ -= static_cast<float>(count);
        const float end = time_ + dt;
        count += BurstsBetween(time_, std::min(end, duration));
        // A step across the end of a cycle is split in two. With duration 5, time 4.9 and a step
        // of 0.2, the windows are 4.9 to 5 and 0 to 0.1, so a burst at time 0 fires again.
        if (settings.loop && end >= duration) count += BurstsBetween(0, end - duration);
    }
    time_ += dt;
    if (settings.loop) time_ = std::fmod(time_, duration);
    for (int i = 0; i < count; ++i) EmitOne(emitterToWorld);
    // A one-shot effect stops itself, but not until its last particle has died.
    if (!settings.loop && time_ >= duration && particles_.empty()) playing_ = false;
}

// Counts burst particles due from `from` up to but not including `to`, so adjoining steps neither
// miss a burst nor fire it twice.
int ParticleSimulation::BurstsBetween(float from, float to) const {
    if (!settings.emissionEnabled) return 0;
    int count = 0;
    for (const ParticleBurst& b : settings.bursts) {
        const float interval = std::max(b.interval, 1e-3f);
        // With 0 cycles, a duration of 5 and an interval of 0.5 allow 11 repetitions. Times rise
        // with k, so the loop can stop at the first one at or past `to`.
        const int cycles = b.cycles > 0 ? b.cycles : static_cast<int>(settings.duration / interval) + 1;
        for (int k = 0; k < cycles; ++k) {
            const float at = b.time + k * interval;
            if (at >= to) break;
            if (at >= from) count += std::max(b.count, 0);
        }
    }
    return count;
}

float ParticleSimulation::Random(MinMaxValue range) {
    // Equal bounds draw nothing from the generator, so making a setting constant shifts the later
    // draws. Reversed bounds are put in order below.
    if (range.min == range.max) return range.min;
    return std::uniform_real_distribution<float>(std::min(range.min, range.max), std::max(range.min, range.max))(rng_);
}

void ParticleSimulation::EmitOne(const Matrix4x4& emitterToWorld) {
    // At the limit new particles are dropped, not postponed.
    if (static_cast<int>(particles_.size()) >= settings.maxParticles) return;
    std::uniform_real_distribution<float> unit(0, 1);
    const ParticleShape& shape = settings.shape;
    Vector3 position(0), direction(0, 0, 1);
    switch (shape.shapeType) {
        case ParticleShapeType::Cone: {
            // The square root spreads points evenly over the disc's area instead of crowding them
            // at the centre.
            const float fraction = std::sqrt(unit(rng_)), around = unit(rng_) * 6.2831853f;
            const Vector2 disc = Vector2(std::cos(around), std::sin(around));
            position = Vector3(disc * (fraction * shape.radius), 0);
            // Tilt grows with distance from the axis: at an angle of 25, a particle flies straight
            // from the centre and 25 degrees outward from the rim.
            const float tilt = glm::radians(std::clamp(shape.angle, 0.0f, 90.0f)) * fraction;
            direction = Vector3(disc * std::sin(tilt), std::cos(tilt));
            break;
        }
        case ParticleShapeType::Sphere: {
            // The small offset keeps a draw at the exact centre from normalising a zero vector.
            const Vector3 d = glm::normalize(Vector3(unit(rng_) - 0.5f, unit(rng_) - 0.5f, unit(rng_) - 0.5f) +
                                             Vector3(1e-6f));
            direction = d;
            // The cube root fills the volume evenly: a draw of 0.125 lands at half the radius.
            position = d * (std::cbrt(unit(rng_)) * shape.radius);
            break;
        }
        case ParticleShapeType::Box:
            position = (Vector3(unit(rng_), unit(rng_), unit(rng_)) - Vector3(0.5f)) * shape.scale;
            break;
        case ParticleShapeType::Point: break;
    }
    const Quaternion turn = QuaternionFromEuler(shape.rotation);
    // The shape's own placement applies first, and the emitter's matrix after it in world space
    // alone; local particles stay in the emitter's coordinates.
    position = shape.position + turn * position;
    direction = turn * direction;
    if (settings.simulationSpace == ParticleSimulationSpace::World) {
        position = Vector3(emitterToWorld * Vector4(position, 1));
        const Vector3 turned = glm::mat3(emitterToWorld) * direction;
        // Normalised again so that the emitter's scale does not change the start speed. If a zero
        // scale collapses the direction, the unturned one is kept.
        direction = glm::length(turned) > 0 ? glm::normalize(turned) : direction;
    }
    Particle p;
    p.position = position;
    p.velocity = direction * Random(settings.startSpeed);
    p.startLifetime = p.remainingLifetime = std::max(Random(settings.startLifetime), 1e-3f);
    p.startSize = Random(settings.startSize);
    const MinMaxColor& c = settings.startColor;
    // One draw blends all channels together, so the colour lies between the two bounds.
    p.startColor = c.min == c.max ? c.min : Color::Lerp(c.min, c.max, unit(rng_));
    p.rotation = Random(settings.startRotation);
    p.angularVelocity = Random(settings.rotationOverLifetime);
    p.randomSeed = rng_();
    particles_.push_back(p);
}

void ParticleSimulation::SetParticles(std::span<const Particle> particles) {
    // The span must not view this simulation's own particles, as they are cleared before it is
    // read.
    particles_.clear();
    for (const Particle& p : particles)
        if (p.remainingLifetime > 0 && static_cast<int>(particles_.size()) < settings.maxParticles)
            particles_.push_back(p);
}

std::vector<std::vector<std::size_t>> ParticleSimulation::CheckTriggers(
    std::size_t volumeCount, const std::function<bool(std::size_t, Vector3)>& inside, const Matrix4x4& emitterToWorld) {
    // Each particle remembers its volumes in a 32-bit mask, so volumes past the 32nd are ignored
    // and get no list in the result.
    volumeCount = std::min<std::size_t>(volumeCount, 32);
    std::vector<std::vector<std::size_t>> entered(volumeCount);
    const bool local = settings.simulationSpace == ParticleSimulationSpace::Local;
    for (std::size_t i = 0; i < particles_.size(); ++i) {
        Particle& p = particles_[i];
        const Vector3 world = local ? Vector3(emitterToWorld * Vector4(p.position, 1)) : p.position;
        for (std::size_t v = 0; v < volumeCount; ++v) {
            const std::uint32_t bit = 1u << v;
            const bool now = inside(v, world);
            // Reported when the bit was clear at the last check; a particle born inside a volume
            // therefore counts as entering. The indices hold until the particles next change, as
            // Step removes dead ones.
            if (now && !(p.insideTriggers & bit)) entered[v].push_back(i);
            p.insideTriggers = now ? p.insideTriggers | bit : p.insideTriggers & ~bit;
        }
    }
    return entered;
}

float ParticleSimulation::CurrentSize(const Particle& p) const {
    if (!settings.sizeOverLifetimeEnabled) return p.startSize;
    return p.startSize * settings.sizeOverLifetime.Evaluate(Age(p));
}

Color ParticleSimulation::CurrentColor(const Particle& p) const {
    const Color k = settings.colorOverLifetime.Evaluate(Age(p));
    // Alpha is multiplied as well, so a gradient fading to 0 fades out particles of every start
    // colour.
    return {p.startColor.r * k.r, p.startColor.g * k.g, p.startColor.b * k.b, p.startColor.a * k.a};
}

}  // namespace engine
