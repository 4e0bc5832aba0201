/*
 * Turns a file into an asset through a map from type name to loader. Load runs the loader of
 * file.type, or LoadUnregistered when there is none, then puts the path before any failure and
 * fills in a missing name. The map has no lock and bundles call Load from several threads, so
 * registering must be over before loading starts.
 */
#include "platform/engine/assets/AssetLoaders.h"

#include <nlohmann/json.hpp>

#include "platform/engine/Template.h"
#include "platform/engine/assets/EncodedAsset.h"
#include "platform/engine/assets/JsonAsset.h"

namespace engine {
namespace {

using AssetResult = Result<std::shared_ptr<Asset>>;

std::optional<Json> ParseDocument(const AssetFile& file, std::string& error) {
    // With exceptions off, bad input gives a discarded value, which the next check turns into an
    // error.
    Json document = Json::parse(file.text(), nullptr, false);
    if (document.is_discarded()) {
        error = "not valid JSON";
        return std::nullopt;
    }
    return document;
}

AssetResult LoadTemplate(const AssetFile& file) {
    std::string error;
    std::optional<Json> document = ParseDocument(file, error);
    if (!document) return AssetResult::Fail(error);
    // contains comes first because operator[] on a mutable object would insert a missing key.
    const Json* objects = document->is_object() && document->contains("objects") ? &(*document)["objects"] : nullptr;
    if (!objects || !objects->is_array() || objects->size() != 1)
        return AssetResult::Fail("a template is a document of exactly one root object");
    return AssetResult::Ok(std::make_shared<Template>(file.name, *document, file.assets));
}

AssetResult LoadUnregistered(const AssetFile& file) {
    // The path's ending decides here, not the type, and it is case-sensitive.
    if (!file.path.ends_with(".json")) return AssetResult::Ok(std::make_shared<EncodedAsset>(file.name, file.type, file.bytes));
    std::string error;
    std::optional<Json> document = ParseDocument(file, error);
    if (!document) return AssetResult::Fail(error);
    return AssetResult::Ok(std::make_shared<JsonAsset>(file.name, file.type, *document));
}

}  // namespace

AssetLoaders::AssetLoaders() { Register(std::string(Template::StaticAssetType()), LoadTemplate); }

AssetLoaders& AssetLoaders::Global() {
    static AssetLoaders loaders;
    return loaders;
}

void AssetLoaders::Register(std::string type, AssetLoader loader) { loaders_[std::move(type)] = std::move(loader); }

bool AssetLoaders::Has(std::string_view type) const { return loaders_.find(type) != loaders_.end(); }

Result<std::shared_ptr<Asset>> AssetLoaders::Load(const AssetFile& file) const {
    auto it = loaders_.find(file.type);
    AssetResult loaded = it != loaders_.end() ? it->second(file) : LoadUnregistered(file);
    if (!loaded) return AssetResult::Fail(file.path + ": " + loaded.error());
    // A loader may succeed with a null pointer; making that a failure lets callers use the value
    // unchecked.
    if (!loaded.value()) return AssetResult::Fail(file.path + ": the " + file.type + " loader made nothing");
    if (loaded.value()->name.empty()) loaded.value()->name = file.name;
    return loaded;
}

}  // namespace engine
