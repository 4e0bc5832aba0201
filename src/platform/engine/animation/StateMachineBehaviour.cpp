/*
 * Keeps a registry of state behaviour types by name and builds factories from it. AddType fills
 * the registry, and Prepare looks a type up, tries its field values once and returns a factory
 * that makes a fresh, filled instance per call. A type must therefore be registered before Prepare
 * is called for it.
 */
#include "platform/engine/animation/StateMachineBehaviour.h"

#include <algorithm>
#include <unordered_map>

namespace engine {

namespace {

struct BehaviourType {
    std::function<std::unique_ptr<StateMachineBehaviour>()> make;
    const TypeInfo* fields = nullptr;
    // Turns the base pointer into the address of the concrete type, which is what ReadFields gets
    // to write to.
    void* (*self)(StateMachineBehaviour*) = nullptr;
};

// Created on first use, so types can be registered during static initialisation in any order.
std::unordered_map<std::string, BehaviourType>& Types() {
    static std::unordered_map<std::string, BehaviourType> types;
    return types;
}

}  // namespace

void StateMachineBehaviour::AddType(const std::string& name, std::function<std::unique_ptr<StateMachineBehaviour>()> make,
                                    const TypeInfo* fields, void* (*self)(StateMachineBehaviour*)) {
    // Registering a name again replaces the earlier entry.
    Types()[name] = BehaviourType{std::move(make), fields, self};
}

StateMachineBehaviour::Factory StateMachineBehaviour::Prepare(std::string_view typeName, const Json& fields,
                                                              std::string& error) {
    auto it = Types().find(std::string(typeName));
    if (it == Types().end()) {
        error = "no state behaviour type '" + std::string(typeName) + "'";
        return {};
    }
    const BehaviourType type = it->second;
    const bool hasFields = fields.is_object() && !fields.empty();
    if (hasFields && !type.fields) {
        error = "the state behaviour '" + std::string(typeName) + "' has no fields";
        return {};
    }
    if (hasFields) {
        // Read once now so a bad document fails at load, not when an animator starts.
        LoadContext context;
        context.document = std::string(typeName);
        auto probe = type.make();
        if (!ReadFields(*type.fields, type.self(probe.get()), fields, context)) {
            error = context.errors.empty() ? "bad fields" : context.errors.front();
            return {};
        }
    }
    // The factory owns copies of the entry and the fields, so later registrations do not affect
    // it.
    return [type, fields, hasFields] {
        auto made = type.make();
        if (hasFields) {
            LoadContext context;
            ReadFields(*type.fields, type.self(made.get()), fields, context);
        }
        return made;
    };
}

std::vector<std::pair<std::string, const TypeInfo*>> StateMachineBehaviour::RegisteredTypes() {
    std::vector<std::pair<std::string, const TypeInfo*>> types;
    for (const auto& [name, type] : Types()) types.emplace_back(name, type.fields);
    // The map has no fixed order; its names are unique, so the name alone decides the sorting.
    std::sort(types.begin(), types.end());
    return types;
}

}  // namespace engine
