#pragma once
// A bag of named shader inputs: floats, vectors (colours are vectors), matrices
// and textures. Materials hold one; the global bag fills what a material lacks.
#include <memory>
#include <string>
#include <unordered_map>
#include <variant>

#include "platform/engine/Color.h"
#include "platform/engine/Math.h"

namespace engine {

class Texture;

class ShaderProperties {
public:
    using Value = std::variant<float, Vector4, Matrix4x4, std::shared_ptr<Texture>>;

    /// Sets a value by name (replacing one of another kind).
    void SetFloat(const std::string& name, float value) { values_[name] = value; }
    void SetVector(const std::string& name, Vector4 value) { values_[name] = value; }
    void SetColor(const std::string& name, Color c) { values_[name] = Vector4(c.r, c.g, c.b, c.a); }
    void SetMatrix(const std::string& name, const Matrix4x4& value) { values_[name] = value; }
    void SetTexture(const std::string& name, std::shared_ptr<Texture> texture) { values_[name] = std::move(texture); }

    /// The value of a property, or fallback when it is missing or of another kind.
    float GetFloat(const std::string& name, float fallback = 0) const { return Get(name, fallback); }
    Vector4 GetVector(const std::string& name, Vector4 fallback = Vector4(0)) const { return Get(name, fallback); }
    Color GetColor(const std::string& name, Color fallback = Color::White()) const;
    Matrix4x4 GetMatrix(const std::string& name) const { return Get(name, Matrix4x4(1)); }
    std::shared_ptr<Texture> GetTexture(const std::string& name) const { return Get(name, std::shared_ptr<Texture>()); }

    /// True when a property of that name is set.
    bool Has(const std::string& name) const { return values_.contains(name); }
    /// The value, or null when missing.
    const Value* Find(const std::string& name) const;
    /// Removes every property.
    void Clear() { values_.clear(); }
    /// Number of properties set.
    std::size_t size() const { return values_.size(); }

private:
    template <typename T>
    T Get(const std::string& name, T fallback) const {
        const Value* v = Find(name);
        const T* typed = v ? std::get_if<T>(v) : nullptr;
        return typed ? *typed : fallback;
    }

    std::unordered_map<std::string, Value> values_;
};

}  // namespace engine
