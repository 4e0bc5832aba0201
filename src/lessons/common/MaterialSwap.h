#pragma once
// Putting another material on an object's renderer (a bulb lit and unlit), and
// reading the one it has. Objects without a renderer are skipped.
#include <memory>

#include "lessons/common/ObjectSwitch.h"

namespace engine {
class Material;
}

struct MaterialSwap {
    /// The renderer's first material as content set it, or null.
    static std::shared_ptr<engine::Material> Current(const ObjectRef& object);
    /// Makes the material the renderer's first.
    static void Put(const ObjectRef& object, std::shared_ptr<engine::Material> material);
};
