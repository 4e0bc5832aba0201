/*
 * Looks up named values. Colours are stored as Vector4, so GetColor converts its fallback to a
 * vector and the result back.
 */
#include "platform/engine/render/ShaderProperties.h"

namespace engine {

Color ShaderProperties::GetColor(const std::string& name, Color fallback) const {
    const Vector4 v = GetVector(name, Vector4(fallback.r, fallback.g, fallback.b, fallback.a));
    return {v.x, v.y, v.z, v.w};
}

const ShaderProperties::Value* ShaderProperties::Find(const std::string& name) const {
    const auto found = values_.find(name);
    return found == values_.end() ? nullptr : &found->second;
}

}  // namespace engine
