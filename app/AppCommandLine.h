#pragma once
// The options of the pagelume executable.
#include <optional>
#include <string>

struct AppOptions {
    bool headless = false;
    std::string dataDir;
    std::string logFile;
    int quitAfterFrames = 0;  // 0: run until the app quits
};

/// Parses the command line; returns an exit code when the app should stop at once
/// (--help, --version, or a usage error, which is printed).
std::optional<int> ParseCommandLine(int argc, char** argv, AppOptions& options);
