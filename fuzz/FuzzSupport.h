#pragma once
// What every fuzz target shares: a quiet log, a scratch folder of the process,
// and a world with the platform's component types for documents to build in.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>

#include "platform/engine/Clock.h"
#include "platform/engine/Log.h"
#include "platform/engine/TypeRegistry.h"
#include "platform/engine/World.h"
#include "platform/lipsync/LipSyncComponents.h"
#include "platform/text/TextComponents.h"
#include "platform/tracking/scene/TrackingComponents.h"

namespace fuzz {

/// Keeps the log from printing and from growing across inputs.
inline void QuietLog() {
    static engine::LogCapture capture(true);
    capture.Clear();
}

/// This process's scratch folder: made on first use, removed when the process ends.
struct ScratchFolder {
    std::filesystem::path path = std::filesystem::temp_directory_path() / ("pagelume-fuzz-" + std::to_string(getpid()));
    ScratchFolder() { std::filesystem::create_directories(path); }
    ~ScratchFolder() {
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
};

/// A file path in this process's scratch folder.
inline std::filesystem::path ScratchPath(const std::string& name) {
    static const ScratchFolder folder;
    return folder.path / name;
}

/// The world documents are built in, with every platform component type registered.
inline engine::World& FuzzWorld() {
    static std::unique_ptr<engine::World> world = [] {
        auto& registry = engine::TypeRegistry::Global();
        engine::RegisterEngineComponents(registry);
        text::RegisterTextComponents(registry);
        lipsync::RegisterLipSyncComponents(registry);
        tracking::RegisterTrackingComponents(registry);
        return std::make_unique<engine::World>(std::make_unique<engine::VirtualClock>());
    }();
    return *world;
}

}  // namespace fuzz
