/*
 * Edits the parsed first scene while it is still plain JSON. Each entry point gathers pointers to
 * the "fields" objects of one component type through the recursive CollectFields, then writes
 * through those pointers into the document itself. The pointers stay good only while the object
 * and component arrays are not resized, so gather first and change only the fields afterwards.
 */
#include "FirstSceneConfiguration.h"

#include <nlohmann/json.hpp>

#include "AppCommandLine.h"
#include "core/AssetBundleLoadingMode.h"
#include "platform/engine/Log.h"

namespace {

using Json = nlohmann::ordered_json;

/// The "fields" objects of every component of that type among these objects and their children.
void CollectFields(Json& objects, const char* type, std::vector<Json*>& found) {
    if (!objects.is_array()) return;
    for (Json& object : objects) {
        if (!object.is_object()) continue;
        // Indexing with "fields" adds a null member to a component that has none, so such a
        // component is still found; the callers turn that null into an object.
        if (auto components = object.find("components"); components != object.end() && components->is_array())
            for (Json& component : *components)
                if (component.is_object() && component.contains("type") && component["type"] == type)
                    found.push_back(&component["fields"]);
        if (auto children = object.find("children"); children != object.end()) CollectFields(*children, type, found);
    }
}

}  // namespace

void ApplyCommandLineConfiguration(Json& document, const AppOptions& options) {
    // Without an override the document stays untouched, and a scene without a GameManager draws no
    // warning.
    if (!options.server && !options.manifest && !options.mode) return;
    std::vector<Json*> fields;
    if (document.is_object() && document.contains("objects")) CollectFields(document["objects"], "GameManager", fields);
    if (fields.empty()) {
        engine::LogWarning("The first scene has no GameManager: --server, --manifest and --mode are ignored");
        return;
    }
    for (Json* f : fields) {
        if (!f->is_object()) *f = Json::object();
        if (options.server) (*f)["GoogleCloudURL"] = *options.server;
        if (options.manifest) (*f)["currentUpdateJsonFileName"] = *options.manifest;
        // Only "prod" selects ProdMode; any other given mode becomes DevMode. The scene stores the
        // enum's integer.
        if (options.mode)
            (*f)["loadingMode"] = static_cast<int>(*options.mode == "prod" ? AssetBundleLoadingMode::ProdMode
                                                                           : AssetBundleLoadingMode::DevMode);
    }
}

void ApplyPreviewConfiguration(Json& document) {
    std::vector<Json*> fields;
    if (document.is_object() && document.contains("objects")) CollectFields(document["objects"], "MenuManager", fields);
    for (Json* f : fields) {
        if (!f->is_object()) *f = Json::object();
        (*f)["menuList"] = {{"asset", "menus/PreviewMenuList"}, {"type", "MenuList"}};
    }
}
