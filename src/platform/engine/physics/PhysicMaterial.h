#pragma once
// Surface friction and bounciness of colliders, shared as an asset.
#include <string_view>

#include "platform/engine/Asset.h"

namespace engine {

template <class T>
class TypeBuilder;

/// How the values of the two touching surfaces combine.
enum class PhysicMaterialCombine { Average = 0, Minimum = 2, Multiply = 1, Maximum = 3 };

class PhysicMaterial final : public Asset {
public:
    std::string_view AssetType() const override { return "PhysicMaterial"; }

    float dynamicFriction = 0.6f;
    float staticFriction = 0.6f;
    /// 0: no bounce, 1: bounces back at the speed it came.
    float bounciness = 0;
    PhysicMaterialCombine frictionCombine = PhysicMaterialCombine::Average;
    PhysicMaterialCombine bounceCombine = PhysicMaterialCombine::Average;

    static void Describe(TypeBuilder<PhysicMaterial>& t);
};

}  // namespace engine
