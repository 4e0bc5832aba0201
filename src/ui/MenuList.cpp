/*
 * Turns a JSON list of names into the templates that screens are made from. LoadFromResources
 * reads the list, then one document per name from the same folder, both through ReadDocument,
 * which logs a failure and returns nothing. A bad entry costs only itself, so the caller gets a
 * non-null list that may be short or empty.
 */
#include "ui/MenuList.h"

#include <nlohmann/json.hpp>

#include "platform/engine/Log.h"
#include "platform/engine/Resources.h"

namespace MenuSystem {

namespace {

std::optional<engine::Json> ReadDocument(const std::string& path) {
    const auto text = engine::Resources::ReadText(path);
    if (!text) {
        engine::LogError("cannot read the resource " + path);
        return std::nullopt;
    }
    // The arguments mean no callback and no exceptions: malformed text comes back as a discarded
    // value, which the next check catches.
    auto document = engine::Json::parse(*text, nullptr, false);
    if (document.is_discarded() || !document.is_object()) {
        engine::LogError(path + ": not a JSON object");
        return std::nullopt;
    }
    return document;
}

// Keeps the trailing slash so that a name can be appended directly: "menus/MenuList.json" gives
// "menus/". A path without a slash gives an empty prefix.
std::string FolderOf(const std::string& path) {
    const auto slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

}  // namespace

std::shared_ptr<MenuList> MenuList::LoadFromResources(const std::string& listPath) {
    auto list = std::make_shared<MenuList>();
    list->name = listPath;
    const auto document = ReadDocument(listPath);
    if (!document) return list;
    const auto names = document->find("menus");
    if (names == document->end() || !names->is_array()) {
        engine::LogError(listPath + ": \"menus\" must be an array of template names");
        return list;
    }
    for (const auto& name : *names) {
        if (!name.is_string()) {
            engine::LogError(listPath + ": a template name must be a string, found " + name.dump());
            continue;
        }
        const std::string path = FolderOf(listPath) + name.get<std::string>() + ".json";
        if (auto templateDocument = ReadDocument(path))
            list->menus.push_back(std::make_shared<engine::Template>(name.get<std::string>(), *templateDocument));
    }
    return list;
}

std::shared_ptr<MenuList> MenuList::BuiltIn() { return LoadFromResources("menus/MenuList.json"); }

}  // namespace MenuSystem
