/*
 * Draws from one shared Mersenne Twister, seeded from the random device on first use and again by
 * InitState, or from a generator's own engine.
 */
#include "platform/engine/Random.h"

#include <cmath>

namespace engine {
namespace {

std::mt19937& Engine() {
    static std::mt19937 engine{std::random_device{}()};
    return engine;
}

// The distribution leaves out its upper bound, so the bound is the next float above 1 and 1 itself
// can come up.
float Unit() { return std::uniform_real_distribution<float>(0.0f, std::nextafter(1.0f, 2.0f))(Engine()); }

}  // namespace

float Random::Range(float min, float max) { return min + (max - min) * Unit(); }

int Random::Range(int min, int max) {
    if (max <= min) return min;
    return std::uniform_int_distribution<int>(min, max - 1)(Engine());
}

float Random::value() { return Unit(); }

Vector3 Random::onUnitSphere() {
    std::normal_distribution<float> normal(0.0f, 1.0f);
    Vector3 v;
    do v = {normal(Engine()), normal(Engine()), normal(Engine())};
    while (glm::length(v) < 1e-6f);
    return glm::normalize(v);
}

// Volume grows with the cube of the radius, so the cube root spreads points evenly: 0.125 gives
// radius 0.5, which encloses an eighth of the ball.
Vector3 Random::insideUnitSphere() { return onUnitSphere() * std::cbrt(Unit()); }

Vector2 Random::insideUnitCircle() {
    const float angle = Range(0.0f, glm::two_pi<float>());
    return Vector2(std::cos(angle), std::sin(angle)) * std::sqrt(Unit());
}

Quaternion Random::rotation() {
    std::normal_distribution<float> normal(0.0f, 1.0f);
    Quaternion q;
    // Four independent normals, normalised, favour no direction in four dimensions, hence no
    // rotation.
    do q = Quaternion(normal(Engine()), normal(Engine()), normal(Engine()), normal(Engine()));
    while (glm::length(q) < 1e-6f);
    return glm::normalize(q);
}

void Random::InitState(std::uint32_t seed) { Engine().seed(seed); }

int RandomGenerator::Next(int min, int max) {
    if (max <= min) return min;
    return std::uniform_int_distribution<int>(min, max - 1)(engine_);
}

double RandomGenerator::NextDouble() { return std::uniform_real_distribution<double>(0.0, 1.0)(engine_); }

}  // namespace engine
