/*
 * Adds a subcommand that prints the tool's name and PAGELUME_TOOLS_VERSION on one line.
 */
#include "commands/Commands.h"

#include <iostream>

namespace tools {

void AddVersionCommand(CLI::App& app) {
    auto* cmd = app.add_subcommand("version", "Print the tool's version");
    cmd->callback([] { std::cout << "pagelume-content " << PAGELUME_TOOLS_VERSION << "\n"; });
}

}  // namespace tools
