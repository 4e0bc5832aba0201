#pragma once
// The argument of an operation called by name: none, or one value of these kinds.
#include <string>
#include <variant>

#include "platform/engine/Color.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"

namespace engine {

class SceneObject;
class Component;

using Argument = std::variant<std::monostate, bool, int, float, std::string, Ref<SceneObject>, Ref<Component>, Color,
                              Vector2, Vector3, Vector4>;

}  // namespace engine
