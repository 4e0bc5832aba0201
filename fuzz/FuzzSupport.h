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

/// A file path in this process's scratch folder.
inline std::filesystem::path ScratchPath(const std::string& name) {
    static const std::filesystem::path folder = [] {
        auto path = std::filesystem::temp_directory_path() / ("pagelume-fuzz-" + std::to_string(getpid()));
        std::filesystem::create_directories(path);
        return path;
    }();
    return folder / name;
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
