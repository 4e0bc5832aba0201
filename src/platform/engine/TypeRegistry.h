#pragma once
// The type registry: every component and record type describes its editor-set
// fields and the operations content may call by name. One description serves
// loading documents, copying objects, messages by name and button bindings.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/engine/Argument.h"

namespace engine {

using Json = nlohmann::ordered_json;
class Component;
class SceneObject;
class LoadContext;
class SaveContext;

/// One editor-set field: reads its value from a document and writes it back.
struct FieldInfo {
    std::string name;
    /// The kind of value it takes, in the content format's words (see FieldKind.h).
    std::function<std::string()> kind;
    std::function<bool(void* self, const Json& value, LoadContext& context)> read;
    std::function<void(const void* self, Json& out, SaveContext& context)> write;
};

/// One operation callable by name, with no argument or one.
struct OperationInfo {
    std::string name;
    bool takesArgument = false;
    std::function<void(Component& self, const Argument& argument)> invoke;
};

class TypeInfo {
public:
    std::string name;
    std::type_index type = typeid(void);
    const TypeInfo* base = nullptr;
    /// Makes a new component of this type (empty for record types).
    std::function<std::unique_ptr<Component>()> create;
    /// From a component of this type to the address its fields are read at.
    std::function<void*(Component&)> self;
    /// The per-frame hooks its components override (see Component::FrameHooksOf);
    /// every hook for a type described without its C++ type.
    unsigned char frameHooks = 0xFF;
    std::vector<FieldInfo> fields;
    std::vector<OperationInfo> operations;

    const FieldInfo* FindField(std::string_view fieldName) const;
    const OperationInfo* FindOperation(std::string_view operationName) const;
    /// True when this type is, or derives from, the named type.
    bool Is(std::string_view typeName) const;
};

class TypeRegistry {
public:
    /// The registry of the process; registration happens once at start-up.
    static TypeRegistry& Global();

    const TypeInfo* Find(std::string_view name) const;
    const TypeInfo* Find(std::type_index type) const;
    template <class T>
    const TypeInfo* Find() const {
        return Find(typeid(T));
    }
    /// Every registered type, in registration order.
    std::vector<const TypeInfo*> All() const;
    /// Adds a type; registering the same C++ type again returns the first entry.
    TypeInfo& Add(std::unique_ptr<TypeInfo> info);
    /// Registers a component type under a name, described by T::Describe when it
    /// has one (defined in TypeBuilder.h, which the registering file includes).
    template <class T>
    TypeInfo& Register(std::string name);

private:
    std::vector<std::unique_ptr<TypeInfo>> types_;
    std::unordered_map<std::string, TypeInfo*> byName_;
    std::unordered_map<std::type_index, TypeInfo*> byType_;
};

/// Registers the engine's own component types, audio and video included.
void RegisterEngineComponents(TypeRegistry& registry);

}  // namespace engine
