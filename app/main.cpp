// pagelume: starts from the first scene of the built-in resources and runs frames
// until the app quits.
#include <cstdlib>
#include <iostream>
#include <optional>
#include <filesystem>
#include <memory>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include "AppCommandLine.h"
#include "AutomationScript.h"
#include "CameraSetup.h"
#include "ExperiencePreview.h"
#include "FirstSceneConfiguration.h"
#include "ar/ArComponents.h"
#include "core/CoreComponents.h"
#include "lessons/LessonComponents.h"
#include "platform/engine/Application.h"
#include "platform/engine/Log.h"
#include "platform/engine/Resources.h"
#include "platform/engine/SceneDocument.h"
#include "platform/engine/TypeRegistry.h"
#include "platform/engine/World.h"
#include "platform/engine/net/WebRequestSystem.h"
#include "platform/engine/render/RenderSystem.h"
#include "platform/engine/render/Window.h"
#include "platform/lipsync/LipSyncComponents.h"
#include "platform/text/TextComponents.h"
#include "platform/tracking/scene/TrackingComponents.h"
#include "toolkit/ToolkitComponents.h"
#include "ui/UiTypes.h"

namespace {

constexpr const char* kFirstScene = "scenes/FirstScene.json";

// Must run before LoadFirstScene: scene documents name their components by type string, and the
// registry is where those names are tied to classes.
void RegisterComponents() {
    engine::RegisterEngineComponents(engine::TypeRegistry::Global());
    text::RegisterTextComponents(engine::TypeRegistry::Global());
    RegisterCoreComponents(engine::TypeRegistry::Global());
    lipsync::RegisterLipSyncComponents(engine::TypeRegistry::Global());
    RegisterUiTypes(engine::TypeRegistry::Global());
    tracking::RegisterTrackingComponents(engine::TypeRegistry::Global());
    RegisterArComponents(engine::TypeRegistry::Global());
    RegisterToolkitComponents(engine::TypeRegistry::Global());
    RegisterLessonComponents(engine::TypeRegistry::Global());
}

bool LoadFirstScene(const AppOptions& options) {
    const auto text = engine::Resources::ReadText(kFirstScene);
    if (!text) {
        engine::LogError(std::string("cannot read the first scene ") + engine::Resources::Path(kFirstScene));
        return false;
    }
    // The final false turns parse exceptions off; bad input comes back as a discarded value, which
    // the next check turns into a logged failure.
    auto document = engine::Json::parse(*text, nullptr, false);
    if (document.is_discarded()) {
        engine::LogError(std::string(kFirstScene) + ": not valid JSON");
        return false;
    }
    ApplyCommandLineConfiguration(document, options);
    if (!options.experience.empty()) ApplyPreviewConfiguration(document);
    // The overrides above must already be in the document, since loading creates the components
    // from it. A null result makes main exit with 1.
    return engine::LoadSceneDocument(document, "FirstScene", engine::Resources::assetSource().get()) != nullptr;
}

// A window unless headless; headless runs with a script draw offscreen so that its
// screenshot steps have pictures to write.
void StartRendering(const AppOptions& options) {
    engine::RenderStartOptions render;
    render.headless = options.headless;
    render.offscreen = options.headless && !options.script.empty();
    // A size that does not parse leaves the default from RenderStartOptions in place.
    render.size = engine::Window::ParseSize(options.window).value_or(render.size);
    engine::World::Current().System<engine::RenderSystem>().Start(render);
}

}  // namespace

// Everything that can be refused early (options, folders, the preview's build, the script) is
// checked before the world exists, so a failure ends with a message and no window. Those failures
// return 2, except that ParseCommandLine chooses its own code; a first scene that does not load
// returns 1.
int main(int argc, char** argv) {
    AppOptions options;
    if (auto exitCode = ParseCommandLine(argc, argv, options)) return *exitCode;
    if (!options.logFile.empty()) engine::SetLogFile(options.logFile);
    // A preview works in a data folder of its own, made anew.
    const std::filesystem::path previewFolder =
        std::filesystem::temp_directory_path() / ("pagelume-preview-" + std::to_string(getpid()));
    std::error_code error;
    // A preview replaces any given data folder with its own, but only fills in the camera when
    // none was chosen. The process id in the folder name keeps previews running side by side
    // apart, and clearing it first drops leftovers from an earlier process with the same id.
    if (!options.experience.empty()) {
        std::filesystem::remove_all(previewFolder, error);
        options.dataDir = previewFolder.string();
        if (options.camera.empty()) options.camera = "synthetic";
    }
    // Has to come before Prepare, which writes the dataset and bundles into the data folder.
    engine::Application::SetPersistentDataPath(options.dataDir.empty() ? engine::Application::DefaultPersistentDataPath()
                                                                        : options.dataDir);
    std::filesystem::create_directories(engine::Application::persistentDataPath(), error);
    // create_directories also returns false when the folder already exists, but then leaves the
    // error clear. Only false together with an error is a failure: an existing folder passes, a
    // path that cannot be made stops the start.
    if (!std::filesystem::create_directories(options.screenshots, error) && error) {
        std::cerr << "cannot make the screenshot folder " << options.screenshots << ": " << error.message() << "\n";
        return 2;
    }
    std::vector<AssetBundleData> preview;
    if (!options.experience.empty()) {
        auto prepared = ExperiencePreview::Prepare(options.experience, options.scene, options.page);
        if (!prepared) {
            std::cerr << prepared.error() << "\n";
            std::filesystem::remove_all(previewFolder, error);
            return 2;
        }
        preview = std::move(prepared).value();
    }

    std::optional<nlohmann::ordered_json> script;
    if (!options.script.empty()) {
        auto read = AutomationScript::Read(options.script);
        if (!read) {
            std::cerr << read.error() << "\n";
            return 2;
        }
        script = std::move(read).value();
    }

    RegisterComponents();
    // Headless runs use no sound card: SDL's dummy output keeps time without one.
    if (options.headless) setenv("SDL_AUDIODRIVER", "dummy", 1);
    // With the virtual clock, time is the engine's to advance rather than the machine's.
    std::unique_ptr<engine::Clock> clock;
    if (options.virtualClock)
        clock = std::make_unique<engine::VirtualClock>();
    else
        clock = std::make_unique<engine::RealClock>();
    // The world must exist before StartRendering and the scene load, which reach it through
    // World::Current(). It takes ownership of the clock and lives until main returns, so the
    // runner pointer can still be read after the loop.
    engine::World world(std::move(clock));
    engine::Log("Pagelume " + engine::Application::version() + (options.headless ? " (headless)" : ""));
    engine::Application::SetUrlOpeningEnabled(!options.headless);
    if (options.offline) {
        engine::Application::SetForcedOffline(true);
        engine::Log("The network is reported as not reachable (--offline)");
    }
    // Set before the first scene loads, so that components created by it do not make requests
    // without the given authority file.
    if (!options.caFile.empty()) world.System<engine::WebRequestSystem>().SetCertificateAuthorityFile(options.caFile);
    StartRendering(options);
    if (!LoadFirstScene(options)) return 1;
    SetUpCamera(options);
    if (!options.experience.empty()) {
        auto* previewer = engine::CreateObject("ExperiencePreview").AddComponent<ExperiencePreview>();
        // AddComponent comes first and the fields follow, so they have to be filled before the
        // frame loop begins.
        previewer->experience = options.experience;
        previewer->scene = options.scene;
        previewer->entries = std::move(preview);
    }
    AutomationScript* runner = nullptr;
    if (script) {
        runner = engine::CreateObject("AutomationScript").AddComponent<AutomationScript>();
        runner->steps = std::move(*script);
        runner->screenshotFolder = options.screenshots;
    }
    for (int frame = 0; !world.quitRequested(); ++frame) {
        // Zero or a negative limit means no limit. With a limit of 3, frames 0, 1 and 2 run and
        // the loop ends before a fourth.
        if (options.quitAfterFrames > 0 && frame >= options.quitAfterFrames) break;
        world.RunFrame();
    }
    engine::Log("Pagelume quits");
    if (!options.experience.empty()) std::filesystem::remove_all(previewFolder, error);
    // The script's exit status becomes the program's; without a script, or when the script has set
    // no status, the result is 0.
    return runner && runner->exitStatus ? *runner->exitStatus : 0;
}
