#include "support/TestWorld.h"

#include <cstdlib>
#include <string>

#include "platform/engine/Application.h"
#include "platform/engine/TypeRegistry.h"

TestWorld::TestWorld(bool silentLog) : log_(silentLog) {
    std::string pattern = (std::filesystem::temp_directory_path() / "pagelume-test-XXXXXX").string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a temporary data folder");
    dataPath_ = pattern;
    engine::Application::SetPersistentDataPath(dataPath_.string());
    engine::Application::SetForcedOffline(false);
    engine::RegisterEngineComponents(engine::TypeRegistry::Global());
    auto clock = std::make_unique<engine::VirtualClock>();
    clock_ = clock.get();
    world_ = std::make_unique<engine::World>(std::move(clock));
}

TestWorld::~TestWorld() {
    world_.reset();
    std::error_code error;
    std::filesystem::remove_all(dataPath_, error);
}
