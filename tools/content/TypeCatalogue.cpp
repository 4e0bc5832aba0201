/*
 * Describes component types, with their fields, defaults and operations, as JSON and can turn that
 * JSON into plain text. The types come from the global registry, so registration has to run before
 * the description. Defaults are read from a temporary instance of each type. Animator-state
 * behaviours come from a separate registry and join the same list, sorted by name.
 */
#include "content/TypeCatalogue.h"

#include <algorithm>
#include <memory>
#include <sstream>

#include "ar/ArComponents.h"
#include "core/CoreComponents.h"
#include "lessons/LessonComponents.h"
#include "platform/engine/Clock.h"
#include "platform/engine/Component.h"
#include "platform/engine/FieldCodec.h"
#include "platform/engine/TypeRegistry.h"
#include "platform/engine/World.h"
#include "platform/engine/animation/StateMachineBehaviour.h"
#include "platform/lipsync/LipSyncComponents.h"
#include "platform/text/TextComponents.h"
#include "platform/tracking/scene/TrackingComponents.h"
#include "toolkit/ToolkitComponents.h"
#include "ui/UiTypes.h"

namespace tools {
namespace {

using Json = nlohmann::ordered_json;

// A field's default: what a new component of the type holds.
Json DefaultOf(const engine::FieldInfo& field, engine::Component* fresh, const engine::TypeInfo& info) {
    // A type that cannot be created has no instance to read, so its defaults are null.
    if (!fresh) return nullptr;
    engine::SaveContext context;
    // The new component stands alone, so a reference to another object is given an empty id.
    context.idOf = [](const engine::Object*) { return std::string(); };
    Json value;
    field.write(info.self(*fresh), value, context);
    // A reference to an external asset is shown as null instead of the object that encodes it.
    return value.is_object() && value.contains("externalAsset") ? Json(nullptr) : value;
}

Json Describe(const engine::TypeInfo& info) {
    // Components are made in a world of their own, which tears down with them.
    engine::World world(std::make_unique<engine::VirtualClock>());
    // Declared after the world and therefore destroyed before it. A type without a create function
    // leaves this null.
    std::unique_ptr<engine::Component> fresh = info.create ? info.create() : nullptr;
    // Starts as an explicit array so that a type without fields gives [] and not null.
    Json fields = Json::array();
    for (const engine::FieldInfo& field : info.fields)
        fields.push_back({{"name", field.name}, {"kind", field.kind ? field.kind() : "value"}, {"default", DefaultOf(field, fresh.get(), info)}});
    Json operations = Json::array();
    for (const engine::OperationInfo& op : info.operations) operations.push_back({{"name", op.name}, {"argument", op.takesArgument}});
    return {{"type", info.name}, {"base", info.base ? Json(info.base->name) : Json(nullptr)}, {"fields", fields}, {"operations", operations}};
}

// Animator-state behaviours are named in controller documents; their fields have no
// live instance to read defaults from.
Json DescribeStateBehaviour(const std::string& name, const engine::TypeInfo* info) {
    // A behaviour may be registered without type information; it is then listed by name with no
    // fields.
    Json fields = Json::array();
    if (info)
        for (const engine::FieldInfo& field : info->fields)
            fields.push_back({{"name", field.name}, {"kind", field.kind ? field.kind() : "value"}, {"default", nullptr}});
    return {{"type", name}, {"base", "StateMachineBehaviour"}, {"fields", fields}, {"operations", Json::array()}};
}

}  // namespace

// Fills the process-wide registry that DescribeComponentTypes reads. The types of a module missing
// from this list would not appear in the catalogue through this call.
void RegisterAllComponentTypes() {
    engine::TypeRegistry& registry = engine::TypeRegistry::Global();
    engine::RegisterEngineComponents(registry);
    text::RegisterTextComponents(registry);
    RegisterCoreComponents(registry);
    lipsync::RegisterLipSyncComponents(registry);
    RegisterUiTypes(registry);
    tracking::RegisterTrackingComponents(registry);
    RegisterArComponents(registry);
    RegisterToolkitComponents(registry);
    RegisterLessonComponents(registry);
}

Json DescribeComponentTypes() {
    std::vector<const engine::TypeInfo*> types;
    // Types without a self function are left out, because DefaultOf needs it to reach the fields
    // of an instance.
    for (const engine::TypeInfo* info : engine::TypeRegistry::Global().All())
        if (info->self) types.push_back(info);
    std::sort(types.begin(), types.end(), [](auto* a, auto* b) { return a->name < b->name; });
    Json out = Json::array();
    for (const engine::TypeInfo* info : types) out.push_back(Describe(*info));
    for (const auto& [name, fields] : engine::StateMachineBehaviour::RegisteredTypes()) out.push_back(DescribeStateBehaviour(name, fields));
    // Sorts again because the behaviours were appended after the components.
    std::sort(out.begin(), out.end(), [](const Json& a, const Json& b) { return a["type"] < b["type"]; });
    return out;
}

// Expects the shape DescribeComponentTypes returns, as the keys are read without a check. A type
// prints as "Door (a Component)", followed by indented lines such as "speed: value = 1.5" and
// "Open()". Defaults are dumped as JSON, so text keeps its quotes and a missing default reads
// null.
std::string FormatComponentTypes(const Json& types) {
    std::ostringstream text;
    for (const Json& type : types) {
        text << type["type"].get<std::string>();
        if (!type["base"].is_null()) text << " (a " << type["base"].get<std::string>() << ")";
        text << "\n";
        for (const Json& field : type["fields"])
            text << "  " << field["name"].get<std::string>() << ": " << field["kind"].get<std::string>() << " = "
                 << field["default"].dump() << "\n";
        for (const Json& op : type["operations"])
            text << "  " << op["name"].get<std::string>() << (op["argument"].get<bool>() ? "(argument)" : "()") << "\n";
    }
    return text.str();
}

}  // namespace tools
