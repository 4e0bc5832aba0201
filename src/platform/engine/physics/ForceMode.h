#pragma once
// How a force or torque given to a rigid body is applied.
namespace engine {

enum class ForceMode {
    /// A force over the physics step, scaled by the mass.
    Force = 0,
    /// A change of velocity over the step, whatever the mass.
    Acceleration = 5,
    /// An instant push, scaled by the mass.
    Impulse = 1,
    /// An instant change of velocity, whatever the mass.
    VelocityChange = 2,
};

}  // namespace engine
