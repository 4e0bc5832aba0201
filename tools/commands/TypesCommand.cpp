/*
 * Registers a subcommand that fills the component type registry, then prints its description as
 * text or as JSON.
 */
#include <iostream>
#include <memory>

#include "commands/Commands.h"
#include "content/TypeCatalogue.h"

namespace tools {

void AddTypesCommand(CLI::App& app) {
    auto* cmd = app.add_subcommand("types", "List every component type with its fields and operations");
    // CLI11 writes the flag after this function has returned; the callback's copy keeps it alive.
    auto json = std::make_shared<bool>(false);
    cmd->add_flag("--json", *json, "Print JSON instead of text");
    cmd->callback([json] {
        RegisterAllComponentTypes();
        const auto types = DescribeComponentTypes();
        std::cout << (*json ? types.dump(2) + "\n" : FormatComponentTypes(types));
    });
}

}  // namespace tools
