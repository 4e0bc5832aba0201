#pragma once
// The subcommands of pagelume-content; each Add...Command registers one on the app.
#include <CLI/CLI.hpp>

namespace tools {
void AddVersionCommand(CLI::App& app);
void AddServeCommand(CLI::App& app);
void AddLipsyncCommand(CLI::App& app);
void AddDatasetCommand(CLI::App& app);
void AddBuildCommand(CLI::App& app);
void AddVerifyCommand(CLI::App& app);
void AddTypesCommand(CLI::App& app);
}
