#pragma once
// Random numbers: the engine-wide generator, and separately seeded generators.
#include <cstdint>
#include <random>

#include "platform/engine/Math.h"

namespace engine {

struct Random {
    /// A float in [min, max], both ends included.
    static float Range(float min, float max);
    /// An integer in [min, max); min when max is not above min.
    static int Range(int min, int max);
    /// A float in [0, 1].
    static float value();
    /// A point inside the unit ball.
    static Vector3 insideUnitSphere();
    /// A point on the unit sphere.
    static Vector3 onUnitSphere();
    /// A point inside the unit disc.
    static Vector2 insideUnitCircle();
    /// A uniformly random rotation.
    static Quaternion rotation();
    /// Reseeds the engine-wide generator.
    static void InitState(std::uint32_t seed);
};

/// A generator with its own seed, for shuffles that must repeat.
class RandomGenerator {
public:
    explicit RandomGenerator(std::uint32_t seed) : engine_(seed) {}
    /// An integer in [min, max); min when max is not above min.
    int Next(int min, int max);
    /// A double in [0, 1).
    double NextDouble();

private:
    std::mt19937 engine_;
};

}  // namespace engine
