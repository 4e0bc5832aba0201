#pragma once
// The options of the pagelume executable.
#include <optional>
#include <string>

struct AppOptions {
    bool headless = false;
    std::string dataDir;
    std::string logFile;
    int quitAfterFrames = 0;  // 0: run until the app quits
    // Overrides of the first scene's content-server configuration.
    std::optional<std::string> server;    // GameManager's GoogleCloudURL
    std::optional<std::string> manifest;  // GameManager's currentUpdateJsonFileName
    std::optional<std::string> mode;      // "dev" or "prod": GameManager's loadingMode
    bool offline = false;                 // the network is reported as not reachable
    std::string caFile;                   // a private certificate authority trusted besides the system's
    std::string script;                   // the automation script to run ("" for none)
    bool virtualClock = false;            // a headless run on the virtual clock
    std::string screenshots = ".";        // where screenshot steps write
    std::string window = "540x960";       // the window (or offscreen image) size, WxH
    std::string camera;                   // --camera: webcam[:N], video:FILE, images:DIR, synthetic ("" default)
    std::string experience;               // --experience: a scene document or bundle to preview on its page
    std::string scene;                    // --scene: the one scene of a previewed bundle to show ("" for all)
    std::string page;                     // --page: the preview's page picture ("" for a generated page)
};

/// Parses the command line; returns an exit code when the app should stop at once
/// (--help, --version, or a usage error, which is printed).
std::optional<int> ParseCommandLine(int argc, char** argv, AppOptions& options);
