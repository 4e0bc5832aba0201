#pragma once
// The reference a content author works from: every registered component type
// with its fields (name, kind, default) and the operations content may call by
// name, as JSON or as text.
#include <string>

#include <nlohmann/json.hpp>

namespace tools {

/// Registers every component type of the app (engine, text, lip sync, tracking,
/// the system's screens, AR, the toolkit and lessons), once.
void RegisterAllComponentTypes();

/// [{"type": name, "base": name|null, "fields": [{"name", "kind", "default"}], "operations": [{"name", "argument"}]}],
/// sorted by type name.
nlohmann::ordered_json DescribeComponentTypes();

/// The same as readable text, one block per type.
std::string FormatComponentTypes(const nlohmann::ordered_json& types);

}  // namespace tools
