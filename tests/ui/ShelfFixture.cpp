/*
 * Sets up the whole app for shelf tests from files and a local content server. A test writes the
 * device's books into the data folder and the server's into the served folder, then starts the app
 * from a small scene document that carries the server's URL, and steps frames until the shelf is
 * shown. Books and server therefore have to be ready before StartApp. The constructor registers
 * the component types that the document names and empties the static book dictionaries.
 */
#include "ShelfFixture.h"

#include <fstream>

#include <nlohmann/json.hpp>

#include "ar/ArComponents.h"
#include "core/CoreComponents.h"
#include "core/GameManager.h"
#include "platform/engine/Resources.h"
#include "platform/engine/SceneDocument.h"
#include "platform/engine/TypeRegistry.h"
#include "platform/text/TextComponents.h"
#include "platform/tracking/scene/TrackingComponents.h"
#include "platform/engine/render/Screen.h"
#include "support/MessageBoxAnswers.h"
#include "platform/engine/ui/Text.h"
#include "ui/BookButtonInfo.h"
#include "ui/MenuManager.h"
#include "ui/MessageBoxPanel.h"
#include "ui/ShelfMenu.h"
#include "ui/SplashScreen.h"
#include "ui/UiTypes.h"

namespace {

void Write(const std::filesystem::path& path, const std::string& content) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << content;
}

// Titles and ids go into the JSON unescaped, so they must not contain quotes or backslashes. An
// empty list gives a valid catalogue without books.
std::string Catalogue(const std::vector<std::pair<std::string, std::string>>& books) {
    std::string list;
    for (const auto& [id, title] : books)
        list += (list.empty() ? "" : ",") + std::string(R"({"name": ")") + title + R"(", "category": "Science", "id": ")" +
                id + R"(", "description": "About )" + title + R"("})";
    return R"({"dateCreated": "05/01/2024 9:00 AM", "publicationList": [)" + list + "]}";
}

}  // namespace

ShelfFixture::ShelfFixture() : served(test.dataPath() / "served") {
    std::filesystem::create_directories(served);
    engine::Screen::SetSize({1080, 1920});
    RegisterUiTypes(engine::TypeRegistry::Global());
    RegisterCoreComponents(engine::TypeRegistry::Global());
    text::RegisterTextComponents(engine::TypeRegistry::Global());
    tracking::RegisterTrackingComponents(engine::TypeRegistry::Global());
    RegisterArComponents(engine::TypeRegistry::Global());
    // These dictionaries are static, so without this an earlier test's books could show up in this
    // one.
    GameManager::localPubDict.clear();
    GameManager::serverPubDict.clear();
}

ShelfFixture::~ShelfFixture() {
    // Null when the test never called ServeBooks.
    if (server) server->Stop();
}

void ShelfFixture::WriteServed(const std::string& relative, const std::string& content) const {
    Write(served / relative, content);
}

void ShelfFixture::WriteData(const std::string& relative, const std::string& content) const {
    Write(test.dataPath() / relative, content);
}

void ShelfFixture::ServeBooks(const std::vector<std::pair<std::string, std::string>>& books,
                              const std::vector<std::string>& faults) {
    std::string entries;
    // Each book gets one bundle that belongs to it alone: id B1 becomes bundle B1-p1 with B1 as
    // its dependee.
    for (const auto& [id, title] : books)
        entries += (entries.empty() ? "" : ",") + std::string(R"({"file": ")") + id + R"(-p1", "hash": "1", "name": ")" +
                   id + R"(-p1", "size": "1.5", "dependees": [")" + id + R"("], "dependencies": []})";
    WriteServed("android-dev-1-2-0/PagelumeUpdate.json",
                R"({"assetBundleListHash": "L1", "bundleVersionCode": "9", "assetbundles": [)" + entries + "]}");
    WriteServed("android-dev-1-2-0/bookList.json", Catalogue(books));
    tools::ContentServer::Options options;
    options.root = served;
    for (const std::string& fault : faults) options.faults.push_back(tools::FaultRule::Parse(fault));
    // Created last, when the files are written, and replaces a server from an earlier call.
    server = std::make_unique<tools::ContentServer>(options);
}

void ShelfFixture::LocalBooks(const std::vector<std::pair<std::string, std::string>>& books) const {
    auto all = books;
    // The sample goes in front of the given books, so even an empty list yields a catalogue of
    // one.
    all.insert(all.begin(), {"*SAMPLES", "PagelumeAR Samples"});
    WriteData("assetbundle/localBookList.json", Catalogue(all));
}

void ShelfFixture::StartApp() {
    const std::string url = server ? server->Url() : "http://127.0.0.1:9/";
    const std::string document = R"({"objects": [
        {"name": "GameManager", "components": [{"type": "GameManager", "fields": {
            "bookButtonPrefab": {"asset": "menus/BookButton", "type": "Template"},
            "currentUpdateJsonFileName": "PagelumeUpdate.json", "GoogleCloudURL": ")" +
                                 url + R"(", "loadingMode": 0}}]},
        {"name": "MasterController", "components": [{"type": "MasterController"}]},
        {"name": "MenuManager", "components": [{"type": "MenuManager"}]}]})";
    // A failed assertion ends just this method and not the calling test.
    ASSERT_NE(engine::LoadSceneDocument(engine::Json::parse(document), "FirstScene", engine::Resources::assetSource().get()),
              nullptr);
}

// Each of the two waits may use the full time, so 30 seconds can become 60. Seeing the splash
// first matters: otherwise its absence before the start-up could be taken for its end.
bool ShelfFixture::RunUntilShelfShown(double seconds) {
    // The splash opens on the shelf's first frame and closes at the start-up's end.
    return test.RunUntil([] { return SplashScreen::Instance != nullptr; }, seconds) && test.RunUntil(
        [] {
            ShelfMenu* shelf = ShelfMenu::Instance;
            return shelf && !SplashScreen::Instance && shelf->canvasGroup->alpha == 1;
        },
        seconds);
}

// Needs a server, so ServeBooks must have been called. The slash turns the relative path into the
// path as requested.
std::size_t ShelfFixture::Requests(const std::string& relative) const { return server->RequestCount("/" + relative); }

void ShelfFixture::Answer(const std::string& message, bool yes, const std::string& yesText, const std::string& noText) {
    AnswerQuestion(test, message, yes, yesText, noText);
}

std::vector<BookButtonInfo*> ShelfFixture::Buttons() { return ShelfMenu::BookButtons(); }

std::vector<std::string> ShelfFixture::ButtonIds() {
    std::vector<std::string> ids;
    for (BookButtonInfo* button : Buttons()) ids.push_back(button->bookID);
    return ids;
}
