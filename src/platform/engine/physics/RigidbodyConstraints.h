#pragma once
// Axes along which a rigid body may not move or about which it may not turn
// (world axes); flags combine with |.
namespace engine {

enum class RigidbodyConstraints : int {
    None = 0,
    FreezePositionX = 2,
    FreezePositionY = 4,
    FreezePositionZ = 8,
    FreezeRotationX = 16,
    FreezeRotationY = 32,
    FreezeRotationZ = 64,
    FreezePosition = 2 | 4 | 8,
    FreezeRotation = 16 | 32 | 64,
    FreezeAll = 2 | 4 | 8 | 16 | 32 | 64,
};

constexpr RigidbodyConstraints operator|(RigidbodyConstraints a, RigidbodyConstraints b) {
    return static_cast<RigidbodyConstraints>(static_cast<int>(a) | static_cast<int>(b));
}
/// True when every flag of b is set in a.
constexpr bool HasConstraint(RigidbodyConstraints a, RigidbodyConstraints b) {
    return (static_cast<int>(a) & static_cast<int>(b)) == static_cast<int>(b);
}

}  // namespace engine
