/*
 * Binds the command-line options to the fields of the caller's AppOptions, so that parsing writes
 * straight into them and a field whose option is absent keeps its default. The values are checked
 * during the parse, which makes a malformed one a usage error before the app starts. The result is
 * nullopt when the app should go on and an exit code when it should stop.
 */
#include "AppCommandLine.h"

#include <iostream>

#include <CLI/CLI.hpp>

#include "platform/engine/Application.h"
#include "platform/engine/render/Window.h"
#include "platform/tracking/scene/CameraChoice.h"

std::optional<int> ParseCommandLine(int argc, char** argv, AppOptions& options) {
    CLI::App cli{"Pagelume: augmented-reality lessons on printed textbook pages"};
    bool showVersion = false;
    cli.add_flag("--headless", options.headless, "Run without a window");
    // A CLI11 check returns an empty string to accept the value; other text is the error shown to
    // the user.
    cli.add_option("--window", options.window, "The window size, WxH (also the size of headless screenshots)")
        ->check([](const std::string& text) {
            return engine::Window::ParseSize(text) ? std::string() : std::string("expected WxH, for example 540x960");
        });
    // default_str changes only what the help prints: without the option, dataDir stays empty.
    cli.add_option("--data-dir", options.dataDir, "The persistent data folder")
        ->default_str(engine::Application::DefaultPersistentDataPath());
    cli.add_option("--log", options.logFile, "Also write the log to this file");
    cli.add_option("--quit-after-frames", options.quitAfterFrames, "Quit after this many frames")
        ->check(CLI::NonNegativeNumber);
    cli.add_option("--server", options.server, "The content server's base address (default: the first scene's)");
    cli.add_option("--manifest", options.manifest, "The content manifest's file name (default: the first scene's)");
    cli.add_option("--mode", options.mode, "The server folder to read: dev or prod (default: the first scene's)")
        ->check(CLI::IsMember({"dev", "prod"}));
    cli.add_flag("--offline", options.offline, "Report the network as not reachable");
    cli.add_option("--ca-file", options.caFile,
                   "Also trust the certificate authority in this PEM file for https servers")
        ->check(CLI::ExistingFile);
    cli.add_option("--script", options.script, "Run the session from this automation script (docs/automation.md)")
        ->check(CLI::ExistingFile);
    // Fetched as a pointer because needs() takes one; --virtual-clock without --headless is then a
    // usage error.
    auto* headless = cli.get_option("--headless");
    cli.add_flag("--virtual-clock", options.virtualClock, "Run a headless session on the virtual clock")
        ->needs(headless);
    cli.add_option("--screenshots", options.screenshots, "The folder screenshot steps write to (made when missing)");
    cli.add_option("--camera", options.camera,
                   "The camera to scan with: webcam[:N], video:FILE, images:DIR or synthetic (default: the first "
                   "webcam when a window is open and it opens, else synthetic)")
        ->check([](const std::string& text) {
            // The parsed choice is dropped here. SetUpCamera parses the same text again and
            // dereferences the result unchecked, so it relies on this check.
            std::string error;
            return tracking::CameraChoice::Parse(text, error) ? std::string() : error;
        });
    CLI::Option* experience =
        cli.add_option("--experience", options.experience,
                       "Show one experience standing on its page: a scene document of a content source tree, or a bundle file")
            ->check(CLI::ExistingFile);
    // Only the presence of --experience is enforced here; ExperiencePreview::Prepare turns down a
    // scene document combined with --scene.
    cli.add_option("--scene", options.scene, "With a bundle file for --experience: show only this scene of it")
        ->needs(experience);
    cli.add_option("--page", options.page, "The page picture the previewed experience stands on (default: a generated page)")
        ->check(CLI::ExistingFile);
    cli.add_flag("--version", showVersion, "Print the app version and exit");
    // CLI11 reports --help as a ParseError too; exit() prints the text that fits and returns the
    // matching code.
    try {
        cli.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        return cli.exit(e);
    }
    if (showVersion) {
        std::cout << engine::Application::version() << "\n";
        return 0;
    }
    return std::nullopt;
}
