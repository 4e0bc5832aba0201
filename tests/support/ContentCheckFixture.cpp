/*
 * Builds a small running app around a content check. The constructor sets up folders, screen,
 * types, menus and a host component. A test then writes files with WriteServed, calls Serve,
 * starts its task on the host, and advances frames with RunUntilDone, answering questions as they
 * appear. The world, the served folder and the server are shared by these steps.
 */
#include "support/ContentCheckFixture.h"

#include <fstream>
#include <sstream>

#include "core/CoreComponents.h"
#include "core/DirectoryHelper.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/TypeBuilder.h"
#include "platform/engine/TypeRegistry.h"
#include "support/MessageBoxAnswers.h"
#include "platform/engine/render/Screen.h"
#include "platform/engine/ui/CanvasGroup.h"
#include "platform/engine/ui/Text.h"
#include "ui/MenuList.h"
#include "ui/MenuManager.h"
#include "ui/MessageBoxPanel.h"
#include "ui/UiTypes.h"

namespace {

/// Owns the tasks under test.
struct CheckHost : engine::Behaviour {
    static void Describe(engine::TypeBuilder<CheckHost>&) {}
};

}  // namespace

// `served` is derived from `test`, so `test` must stay declared before it in the class.
ContentCheckFixture::ContentCheckFixture() : served(test.dataPath() / "served") {
    std::filesystem::create_directories(served);
    DirectoryHelper::CheckPagelumeDirectoryExistence();  // as the app does when it starts
    engine::Screen::SetSize({1080, 1920});
    RegisterUiTypes(engine::TypeRegistry::Global());
    RegisterCoreComponents(engine::TypeRegistry::Global());
    engine::TypeRegistry::Global().Register<CheckHost>("ContentCheckHost");
    engine::SceneObject& menus = engine::CreateObject("MenuManager");
    menus.SetActive(false);  // so the list is in place before it wakes
    auto list = MenuSystem::MenuList::BuiltIn();
    std::erase_if(list->menus, [](const auto& t) { return t->name == "ShelfMenu"; });  // no start-up of its own
    menus.AddComponent<MenuManager>()->menuList = list;
    menus.SetActive(true);
    host = engine::CreateObject("Host").AddComponent<CheckHost>();
}

ContentCheckFixture::~ContentCheckFixture() {
    // Null when the test never called Serve. Stopping here ends the server while the served
    // folder's path and the world still exist.
    if (server) server->Stop();
}

void ContentCheckFixture::WriteServed(const std::string& relative, const std::string& content) const {
    WriteFile(served / relative, content);
}

// Each call replaces the server with a new one, built from the fault texts given.
void ContentCheckFixture::Serve(const std::vector<std::string>& faults) {
    tools::ContentServer::Options options;
    options.root = served;
    for (const std::string& fault : faults) options.faults.push_back(tools::FaultRule::Parse(fault));
    server = std::make_unique<tools::ContentServer>(options);
}

// Needs an earlier call to Serve. Pass the path without a leading slash, which is added here.
std::size_t ContentCheckFixture::Requests(const std::string& relative) const {
    return server->RequestCount("/" + relative);
}

engine::TaskRef ContentCheckFixture::Start(engine::FrameTask task) { return host->StartTask(std::move(task)); }

void ContentCheckFixture::Answer(const std::string& message, bool yes, const std::string& yesText,
                                 const std::string& noText) {
    AnswerQuestion(test, message, yes, yesText, noText);
}

// The task is checked between frames of the test world, so nothing else needs to drive it.
bool ContentCheckFixture::RunUntilDone(const engine::TaskRef& task, double seconds) {
    return test.RunUntil([&] { return task.IsDone(); }, seconds);
}

