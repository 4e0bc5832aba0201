/*
 * Turns a C++ field type into a phrase by a compile-time chain of type tests, so each
 * instantiation keeps one branch. The traits in detail recognise wrapper templates and, where the
 * chain needs it, expose the wrapped type, which it then recurses into or names. Component names
 * are looked up in the global TypeRegistry at run time, so the wording of a reference depends on
 * what is registered at the call.
 */
#pragma once
// What kind of value a field takes, in the words of the content format ("number",
// "list of string", "reference to Animator", "asset AudioClip"), for the type
// reference content authors work from.
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/engine/Asset.h"
#include "platform/engine/CallbackList.h"
#include "platform/engine/Color.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"
#include "platform/engine/TypeRegistry.h"

namespace engine {

class SceneObject;

namespace detail {
template <class T>
struct IsVector : std::false_type {};
template <class T>
struct IsVector<std::vector<T>> : std::true_type {
    using Element = T;
};
template <class T>
struct IsRef : std::false_type {};
template <class T>
struct IsRef<Ref<T>> : std::true_type {
    using Target = T;
};
template <class T>
struct IsAssetPointer : std::false_type {};
// Matches every shared_ptr but is true only when T derives from Asset, so a pointer to anything
// else falls through to "record". is_base_of needs T to be a complete type here.
template <class T>
struct IsAssetPointer<std::shared_ptr<T>> : std::bool_constant<std::is_base_of_v<Asset, T>> {
    using Target = T;
};
template <class T>
struct IsCallbackList : std::false_type {};
template <class... A>
struct IsCallbackList<CallbackList<A...>> : std::true_type {};
}  // namespace detail

/// The kind of a field of C++ type T (asked once every type is registered).
template <class T>
std::string FieldKind() {
    // Must come before the integral test: is_integral also holds for bool, which would then read
    // "integer".
    if constexpr (std::is_same_v<T, bool>) {
        return "boolean";
    } else if constexpr (std::is_enum_v<T>) {
        return "enumeration (number)";
    } else if constexpr (std::is_integral_v<T>) {
        return "integer";
    } else if constexpr (std::is_floating_point_v<T>) {
        return "number";
    } else if constexpr (std::is_same_v<T, std::string>) {
        return "string";
    } else if constexpr (std::is_same_v<T, Color>) {
        return "colour";
    } else if constexpr (std::is_same_v<T, Quaternion>) {
        return "rotation";
    } else if constexpr (std::is_same_v<T, Vector2> || std::is_same_v<T, Vector3> || std::is_same_v<T, Vector4>) {
        return "vector";
    } else if constexpr (detail::IsVector<T>::value) {
        // Recursion spells out nesting: a vector of vectors of float gives "list of list of
        // number".
        return "list of " + FieldKind<typename detail::IsVector<T>::Element>();
    } else if constexpr (detail::IsRef<T>::value) {
        using Target = typename detail::IsRef<T>::Target;
        // Comparing types works with the forward declaration of SceneObject; the typeid in the
        // other branch needs a complete Target.
        if constexpr (std::is_same_v<Target, SceneObject>) {
            return "object reference";
        } else {
            const TypeInfo* info = TypeRegistry::Global().Find(typeid(Target));
            return "reference to " + (info ? info->name : std::string("a component"));
        }
    } else if constexpr (detail::IsAssetPointer<T>::value) {
        using Target = typename detail::IsAssetPointer<T>::Target;
        // A static type name is preferred because it needs no instance. Otherwise a temporary is
        // built just to ask for its name, and a type that can't be built that way gives plain
        // "asset".
        if constexpr (requires { Target::StaticAssetType(); })
            return "asset " + std::string(Target::StaticAssetType());
        else if constexpr (std::is_default_constructible_v<Target> && !std::is_abstract_v<Target>)
            return "asset " + std::string(Target().AssetType());
        else
            return "asset";
    } else if constexpr (detail::IsCallbackList<T>::value) {
        return "callback list";
    } else {
        return "record";
    }
}

}  // namespace engine
