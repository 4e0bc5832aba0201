#pragma once
// How a field of each C++ type is read from and written to a document.
// Supported: bool, integers, floats, strings, enums (as integers), vectors of any
// supported type, GLM vectors, quaternions, colours, Ref<T>, shared_ptr<T> of
// assets, callback lists, and records that describe themselves.
#include <charconv>
#include <cmath>
#include <concepts>
#include <cstdlib>
#include <limits>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/engine/Asset.h"
#include "platform/engine/CallbackList.h"
#include "platform/engine/Color.h"
#include "platform/engine/JsonNumber.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/TypeRegistry.h"

namespace engine {

template <class T>
class TypeBuilder;

/// What reading a document needs: where we are (for messages), ids, assets.
class LoadContext {
public:
    std::string document;
    std::string object;
    std::string field;
    /// Unknown fields are errors in documents; plain records ignore them.
    bool strictFields = true;
    /// An id of the document to its object or component.
    std::function<Object*(std::string_view id)> resolveId;
    /// Objects and assets outside a copied tree, by index ({"external": n}).
    std::vector<Object*> externals;
    std::vector<std::shared_ptr<Asset>> externalAssets;
    AssetSource* assets = nullptr;
    std::vector<std::string> errors;

    /// Records an error prefixed with the document, object and field.
    void Error(const std::string& message);
    /// Records "expected <what>, found <value>".
    bool TypeError(const char* what, const Json& found);
    bool ok() const { return errors.empty(); }
};

/// What writing a document needs: ids inside the written tree, outside objects.
class SaveContext {
public:
    /// The id of an object or component inside the written tree, "" outside it.
    std::function<std::string(const Object*)> idOf;
    std::vector<Object*> externals;
    std::vector<std::shared_ptr<Asset>> assets;

    Json Reference(const Object* target);
};

template <class T>
concept DescribedRecord = requires(TypeBuilder<T>& t) { T::Describe(t); } && !std::is_base_of_v<Component, T>;

template <class T>
const TypeInfo& RecordInfo();

template <class T, class Enable = void>
struct FieldCodec;

/// A float written so that it reads back to the same float, in its shortest form.
inline Json FloatJson(float f) {
    char buffer[32];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, f);
    *result.ptr = '\0';
    return Json(std::strtod(buffer, nullptr));
}

template <>
struct FieldCodec<bool> {
    static bool Read(const Json& v, bool& out, LoadContext& c) {
        if (!v.is_boolean()) return c.TypeError("a boolean", v);
        out = v.get<bool>();
        return true;
    }
    static Json Write(bool v, SaveContext&) { return v; }
};

/// Reads a JSON number into a float or a double; a number beyond the type's range
/// is refused (it would turn into infinity, which JSON cannot write back).
template <std::floating_point T>
bool ReadNumber(const Json& v, T& out, LoadContext& c) {
    if (!v.is_number()) return c.TypeError("a number", v);
    if constexpr (std::is_same_v<T, float>) {
        const auto number = FloatOf(v);
        if (!number) return c.TypeError("a number within the range of a float", v);
        out = *number;
    } else {
        out = v.get<double>();
        if (!std::isfinite(out)) return c.TypeError("a finite number", v);
    }
    return true;
}

template <class T>
struct FieldCodec<T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>>> {
    static bool Read(const Json& v, T& out, LoadContext& c) {
        if (v.is_number_integer()) {
            out = v.get<T>();
            return true;
        }
        // A whole number written with a fraction (3.0) reads when the type can hold it.
        if (v.is_number_float()) {
            const double d = v.get<double>();
            const double end = std::ldexp(1.0, std::numeric_limits<T>::digits);  // one past the largest
            if (d == std::trunc(d) && d >= static_cast<double>(std::numeric_limits<T>::min()) && d < end) {
                out = static_cast<T>(d);
                return true;
            }
        }
        return c.TypeError("an integer", v);
    }
    static Json Write(T v, SaveContext&) { return v; }
};

template <class T>
struct FieldCodec<T, std::enable_if_t<std::is_floating_point_v<T>>> {
    // An unlimited value (a joint's breakForce) is written as "Infinity" or
    // "-Infinity", so that a copied object reads back what it had.
    static bool Read(const Json& v, T& out, LoadContext& c) {
        if (v.is_string() && (v == "Infinity" || v == "-Infinity")) {
            out = (v == "Infinity" ? 1 : -1) * std::numeric_limits<T>::infinity();
            return true;
        }
        return ReadNumber(v, out, c);
    }
    static Json Write(T v, SaveContext&) {
        if (std::isinf(v)) return v > 0 ? "Infinity" : "-Infinity";
        if constexpr (std::is_same_v<T, float>)
            return FloatJson(v);
        else
            return v;
    }
};

template <class T>
struct FieldCodec<T, std::enable_if_t<std::is_enum_v<T>>> {
    static bool Read(const Json& v, T& out, LoadContext& c) {
        if (!v.is_number_integer()) return c.TypeError("an integer (enumeration member)", v);
        out = static_cast<T>(v.get<int>());
        return true;
    }
    static Json Write(T v, SaveContext&) { return static_cast<int>(v); }
};

template <>
struct FieldCodec<std::string> {
    static bool Read(const Json& v, std::string& out, LoadContext& c) {
        if (v.is_null()) {  // an absent string reads as empty
            out.clear();
            return true;
        }
        if (!v.is_string()) return c.TypeError("a string", v);
        out = v.get<std::string>();
        return true;
    }
    static Json Write(const std::string& v, SaveContext&) { return v; }
};

template <class T>
struct FieldCodec<std::vector<T>> {
    static bool Read(const Json& v, std::vector<T>& out, LoadContext& c) {
        if (v.is_null()) {  // an absent array reads as empty
            out.clear();
            return true;
        }
        if (!v.is_array()) return c.TypeError("an array", v);
        std::vector<T> items(v.size());
        const std::string field = c.field;
        bool ok = true;
        for (size_t i = 0; i < v.size(); ++i) {
            c.field = field + "[" + std::to_string(i) + "]";
            ok = FieldCodec<T>::Read(v[i], items[i], c) && ok;
        }
        c.field = field;
        if (ok) out = std::move(items);
        return ok;
    }
    static Json Write(const std::vector<T>& v, SaveContext& s) {
        Json array = Json::array();
        for (const auto& item : v) array.push_back(FieldCodec<T>::Write(item, s));
        return array;
    }
};

template <glm::length_t N>
struct FieldCodec<glm::vec<N, float, glm::defaultp>> {
    using V = glm::vec<N, float, glm::defaultp>;
    static bool Read(const Json& v, V& out, LoadContext& c) {
        if (!v.is_array() || v.size() != N) return c.TypeError(N == 2 ? "[x, y]" : N == 3 ? "[x, y, z]" : "[x, y, z, w]", v);
        for (glm::length_t i = 0; i < N; ++i)
            if (!ReadNumber(v[i], out[i], c)) return false;
        return true;
    }
    static Json Write(const V& v, SaveContext&) {
        Json array = Json::array();
        for (glm::length_t i = 0; i < N; ++i) array.push_back(FloatJson(v[i]));
        return array;
    }
};

template <>
struct FieldCodec<Quaternion> {
    /// [x, y, z, w], or [x, y, z] as Euler angles in degrees.
    static bool Read(const Json& v, Quaternion& out, LoadContext& c);
    static Json Write(const Quaternion& q, SaveContext&);
};

template <>
struct FieldCodec<Color> {
    /// [r, g, b] or [r, g, b, a] in 0..1, "#RRGGBB", "#RRGGBBAA" or a colour name.
    static bool Read(const Json& v, Color& out, LoadContext& c);
    static Json Write(const Color& v, SaveContext&);
};

/// Resolves {"ref": id}, {"ref": id, "component": type} or {"external": n} to an object.
Object* ResolveReference(const Json& v, LoadContext& c, std::string_view* componentType);

template <class T>
struct FieldCodec<Ref<T>> {
    static bool Read(const Json& v, Ref<T>& out, LoadContext& c) {
        if (v.is_null()) {
            out = nullptr;
            return true;
        }
        std::string_view componentType;
        Object* target = ResolveReference(v, c, &componentType);
        if (!target) return false;
        if (T* direct = dynamic_cast<T*>(target)) {
            out = direct;
            return true;
        }
        SceneObject* object = dynamic_cast<SceneObject*>(target);
        if (!object)
            if (auto* component = dynamic_cast<Component*>(target)) object = &component->sceneObject();
        if constexpr (std::is_base_of_v<Component, T>) {
            T* found = nullptr;
            if (object && !componentType.empty())
                found = dynamic_cast<T*>(object->GetComponent(componentType));
            else if (object)
                found = object->GetComponent<T>();
            if (found) {
                out = found;
                return true;
            }
        } else if constexpr (std::is_same_v<T, SceneObject>) {
            if (object) {
                out = object;
                return true;
            }
        }
        c.Error("the reference " + v.dump() + " is not of the field's type");
        return false;
    }
    static Json Write(const Ref<T>& v, SaveContext& s) { return s.Reference(v.get()); }
};

template <class T>
struct FieldCodec<std::shared_ptr<T>, std::enable_if_t<std::is_base_of_v<Asset, T>>> {
    static bool Read(const Json& v, std::shared_ptr<T>& out, LoadContext& c) {
        if (v.is_null()) {
            out = nullptr;
            return true;
        }
        if (v.is_object() && v.contains("externalAsset")) {
            const size_t i = v["externalAsset"].get<size_t>();
            out = i < c.externalAssets.size() ? std::dynamic_pointer_cast<T>(c.externalAssets[i]) : nullptr;
            return true;
        }
        std::string name, type;
        if (v.is_string()) {
            name = v.get<std::string>();
        } else if (v.is_object() && v.contains("asset") && v["asset"].is_string()) {
            name = v["asset"].get<std::string>();
            if (v.contains("type") && v["type"].is_string()) type = v["type"].get<std::string>();
        } else {
            return c.TypeError("an asset name or {\"asset\": name, \"type\": type}", v);
        }
        std::shared_ptr<Asset> found = c.assets ? c.assets->FindAsset(name, type) : nullptr;
        out = std::dynamic_pointer_cast<T>(found);
        if (!out) c.Error("no asset '" + name + "'" + (type.empty() ? "" : " of type " + type));
        return out != nullptr;
    }
    static Json Write(const std::shared_ptr<T>& v, SaveContext& s) {
        if (!v) return nullptr;
        s.assets.push_back(v);
        return Json{{"externalAsset", s.assets.size() - 1}};
    }
};

/// Reads [{"target": ref, "operation": name, "argument": value?}, ...].
bool ReadPersistentCalls(const Json& v, std::vector<PersistentCall>& out, LoadContext& c);
Json WritePersistentCalls(const std::vector<PersistentCall>& calls, SaveContext& s);

template <class... Args>
struct FieldCodec<CallbackList<Args...>> {
    static bool Read(const Json& v, CallbackList<Args...>& out, LoadContext& c) {
        return ReadPersistentCalls(v, out.persistentCalls, c);
    }
    static Json Write(const CallbackList<Args...>& v, SaveContext& s) { return WritePersistentCalls(v.persistentCalls, s); }
};

/// Reads the fields of a described type from a JSON object.
bool ReadFields(const TypeInfo& info, void* self, const Json& v, LoadContext& c);
/// Writes every field of a described type, in declaration order.
Json WriteFields(const TypeInfo& info, const void* self, SaveContext& s);

template <DescribedRecord T>
struct FieldCodec<T> {
    static bool Read(const Json& v, T& out, LoadContext& c) { return ReadFields(RecordInfo<T>(), &out, v, c); }
    static Json Write(const T& v, SaveContext& s) { return WriteFields(RecordInfo<T>(), &v, s); }
};

}  // namespace engine
