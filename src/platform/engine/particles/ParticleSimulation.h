#pragma once
// The simulation of one particle effect, free of rendering and of scene
// objects: emission over time and in bursts from a shape, lifetime, start
// speed, size, colour and rotation, gravity, a velocity and a spin over each
// particle's life, simulation speed, prewarm, play, stop and clear, and
// particles read and written from outside. It runs headless; the
// ParticleSystem component drives it each frame and draws what it holds.
#include <cstdint>
#include <functional>
#include <random>
#include <span>
#include <vector>

#include "platform/engine/AnimationCurve.h"
#include "platform/engine/Color.h"
#include "platform/engine/Gradient.h"
#include "platform/engine/Math.h"

namespace engine {

template <class T>
class TypeBuilder;

/// One live particle, in the simulation space (the emitter's, or the world's).
struct Particle {
    Vector3 position{0};
    Vector3 velocity{0};
    float remainingLifetime = 0;
    float startLifetime = 0;
    float startSize = 1;
    Color startColor = Color::White();
    float rotation = 0;         ///< degrees, in the plane facing the camera
    float angularVelocity = 0;  ///< degrees a second
    std::uint32_t randomSeed = 0;
    std::uint32_t insideTriggers = 0;  ///< bit i: inside trigger volume i at the last check
};

/// A value that is constant (min == max) or drawn between two bounds.
struct MinMaxValue {
    float min = 1, max = 1;
    MinMaxValue() = default;
    MinMaxValue(float constant) : min(constant), max(constant) {}
    MinMaxValue(float lo, float hi) : min(lo), max(hi) {}
    static void Describe(TypeBuilder<MinMaxValue>& t);
};

/// A colour that is constant (min == max) or a random blend between two.
struct MinMaxColor {
    Color min = Color::White(), max = Color::White();
    MinMaxColor() = default;
    MinMaxColor(Color constant) : min(constant), max(constant) {}
    MinMaxColor(Color lo, Color hi) : min(lo), max(hi) {}
    static void Describe(TypeBuilder<MinMaxColor>& t);
};

/// A number of particles emitted at a time of each cycle.
struct ParticleBurst {
    float time = 0;
    int count = 10;
    int cycles = 1;        ///< repetitions; 0 repeats for the whole cycle
    float interval = 0.01f;
    static void Describe(TypeBuilder<ParticleBurst>& t);
};

enum class ParticleShapeType { Cone, Sphere, Box, Point };
enum class ParticleSimulationSpace { Local, World };
enum class ParticleStopBehavior { StopEmitting, StopEmittingAndClear };

/// Where particles start and which way they fly (shape space: cones and boxes
/// emit along +z; spheres outward).
struct ParticleShape {
    ParticleShapeType shapeType = ParticleShapeType::Cone;
    float angle = 25;             ///< cone opening, degrees
    float radius = 1;             ///< cone base and sphere
    Vector3 scale{1};             ///< box size
    Vector3 position{0};
    Vector3 rotation{0};          ///< Euler degrees
    static void Describe(TypeBuilder<ParticleShape>& t);
};

/// The settings an effect is authored with.
struct ParticleSettings {
    float duration = 5;
    bool loop = true;
    bool prewarm = false;
    bool playOnAwake = true;
    MinMaxValue startLifetime{5};
    MinMaxValue startSpeed{5};
    MinMaxValue startSize{1};
    MinMaxColor startColor;
    /// Degrees each particle starts turned by, and turns by each second.
    MinMaxValue startRotation{0};
    MinMaxValue rotationOverLifetime{0};
    float gravityModifier = 0;
    float simulationSpeed = 1;
    int maxParticles = 1000;
    ParticleSimulationSpace simulationSpace = ParticleSimulationSpace::Local;

    bool emissionEnabled = true;
    float rateOverTime = 10;
    std::vector<ParticleBurst> bursts;
    ParticleShape shape;

    /// Colour multiplied over each particle's life (0: born, 1: dying); no keys: white.
    Gradient colorOverLifetime;
    /// Size multiplied over each particle's life, when enabled.
    bool sizeOverLifetimeEnabled = false;
    AnimationCurve sizeOverLifetime;
    /// A velocity added to each particle's own while it lives (a drift, a wind),
    /// in the simulation space; it moves particles without accelerating them.
    Vector3 velocityOverLifetime{0};

    bool useAutoRandomSeed = true;
    std::uint32_t randomSeed = 0;

    static void Describe(TypeBuilder<ParticleSettings>& t);
};

class ParticleSimulation {
public:
    ParticleSettings settings;

    /// Starts (or resumes) playing from the beginning of a cycle; prewarmed
    /// looping effects start as if one cycle had already run.
    void Play(const Matrix4x4& emitterToWorld = Matrix4x4(1), Vector3 gravity = Vector3(0, -9.81f, 0));
    /// Stops emitting; live particles finish their lives, or are cleared.
    void Stop(ParticleStopBehavior behavior = ParticleStopBehavior::StopEmitting);
    /// Removes every live particle.
    void Clear() { particles_.clear(); }
    /// Emits particles now, playing or not.
    void Emit(int count, const Matrix4x4& emitterToWorld = Matrix4x4(1));

    /// Advances by dt seconds of game time (scaled by simulationSpeed), emitting
    /// while playing. emitterToWorld places the shape; gravity is the world's.
    void Simulate(float dt, const Matrix4x4& emitterToWorld, Vector3 gravity);

    bool isPlaying() const { return playing_; }
    /// Playing and still within its emission time.
    bool isEmitting() const;
    /// Playing, or particles still alive.
    bool IsAlive() const { return playing_ || !particles_.empty(); }
    /// Seconds into the current cycle.
    float time() const { return time_; }
    int particleCount() const { return static_cast<int>(particles_.size()); }

    /// The live particles (read and write).
    std::span<Particle> particles() { return particles_; }
    /// Replaces the live particles (at most maxParticles kept; dead ones dropped).
    void SetParticles(std::span<const Particle> particles);

    /// Checks particles against trigger volumes (inside(i, worldPosition) tells
    /// whether a point is in volume i, up to 32) and returns the indices of the
    /// particles that entered volume i since the last check, per volume.
    std::vector<std::vector<std::size_t>> CheckTriggers(std::size_t volumeCount,
                                                        const std::function<bool(std::size_t, Vector3)>& inside,
                                                        const Matrix4x4& emitterToWorld);
    /// The current size and colour of a particle (with the over-lifetime changes).
    float CurrentSize(const Particle& p) const;
    Color CurrentColor(const Particle& p) const;

private:
    void Step(float dt, const Matrix4x4& emitterToWorld, Vector3 gravity);
    void EmitOne(const Matrix4x4& emitterToWorld);
    int BurstsBetween(float from, float to) const;
    float Random(MinMaxValue range);

    std::vector<Particle> particles_;
    std::mt19937 rng_{0x5eed};
    bool seeded_ = false;
    bool playing_ = false;
    float time_ = 0;
    float emissionDebt_ = 0;
};

}  // namespace engine
