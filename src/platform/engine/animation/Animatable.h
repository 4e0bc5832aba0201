#pragma once
// Implemented by components whose properties animation clips drive by name:
// renderers ("material._Glossiness", "material._Color"), skinned meshes
// ("blendShape.Smile") and sprites ("color"). The animator offers a clip's value
// to each such component of the target object until one takes it.
#include <string_view>

#include "platform/engine/Color.h"

namespace engine {

class Animatable {
public:
    virtual ~Animatable() = default;
    /// Sets a float property; false when this component has no such property.
    virtual bool SetAnimatedFloat(std::string_view property, float value) { return false; }
    /// Sets a colour property; false when this component has no such property.
    virtual bool SetAnimatedColor(std::string_view property, const Color& value) { return false; }
};

}  // namespace engine
