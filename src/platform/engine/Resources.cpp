/*
 * Finds files under one resource folder and turns them into shared assets. Load checks the path,
 * lets Locate settle on a real file, asks the cache, and only on a miss reads the bytes and runs
 * the loaders; Keep then stores the result. The cache holds weak pointers behind a mutex, so it
 * never keeps an asset alive by itself. Full paths and cache keys are both built from the current
 * folder.
 */
#include "platform/engine/Resources.h"

#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <sstream>

#include "platform/engine/Asset.h"
#include "platform/engine/Log.h"
#include "platform/engine/assets/AssetLoaders.h"
#include "platform/engine/assets/BundleIndex.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

std::string resourceFolder = PAGELUME_SOURCE_DIR "/resources";

struct ResourceAssets final : AssetSource {
    std::shared_ptr<Asset> FindAsset(std::string_view name, std::string_view type) override {
        return Resources::Load(std::string(name), type);
    }
};

// Loaded assets by file and type, kept while somebody holds them.
using CacheKey = std::pair<std::string, std::string>;
// Held only around map access. It is not recursive, so keeping it locked through a load that loads
// another resource would deadlock.
std::mutex cacheMutex;
std::map<CacheKey, std::weak_ptr<Asset>> cache;

// The file a resource path names: the path itself, else the first file (by
// name) of its folder whose name without the extension is the path's last part.
std::optional<std::string> Locate(const std::string& relative) {
    std::error_code error;
    if (fs::is_regular_file(Resources::Path(relative), error)) return relative;
    const fs::path wanted(relative);
    const fs::path folder = fs::path(resourceFolder) / wanted.parent_path();
    std::optional<std::string> found;
    // A missing or unreadable folder sets the error code and ends the search, which then reads as
    // not found.
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        if (!it->is_regular_file(error) || it->path().stem() != wanted.filename()) continue;
        std::string candidate = (wanted.parent_path() / it->path().filename()).generic_string();
        // Directory order is unspecified, so the smallest name wins: with a.json and a.png
        // present, "a" gives a.json.
        if (!found || candidate < *found) found = std::move(candidate);
    }
    return found;
}

std::shared_ptr<Asset> Cached(const CacheKey& key) {
    std::lock_guard lock(cacheMutex);
    auto it = cache.find(key);
    return it == cache.end() ? nullptr : it->second.lock();
}

// Keeps a loaded asset, unless another load of the same one got there first.
std::shared_ptr<Asset> Keep(const CacheKey& key, std::shared_ptr<Asset> asset) {
    std::lock_guard lock(cacheMutex);
    std::weak_ptr<Asset>& slot = cache[key];
    // Two threads may miss the cache and load the same file at once; the later one drops its copy
    // and returns the first, so both hold one object.
    if (auto first = slot.lock()) return first;
    slot = asset;
    return asset;
}

}  // namespace

const std::string& Resources::folder() { return resourceFolder; }
void Resources::SetFolder(std::string path) { resourceFolder = std::move(path); }
std::string Resources::Path(const std::string& relative) { return resourceFolder + "/" + relative; }

bool Resources::Exists(const std::string& relative) {
    std::error_code error;
    return fs::is_regular_file(Path(relative), error);
}

std::optional<std::string> Resources::ReadText(const std::string& relative) {
    std::ifstream in(Path(relative), std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    if (in.bad()) return std::nullopt;
    return text.str();
}

std::optional<std::vector<std::uint8_t>> Resources::ReadBytes(const std::string& relative) {
    auto text = ReadText(relative);
    if (!text) return std::nullopt;
    return std::vector<std::uint8_t>(text->begin(), text->end());
}

void Resources::UnloadUnusedAssets() {
    std::lock_guard lock(cacheMutex);
    std::erase_if(cache, [](const auto& entry) { return entry.second.expired(); });
}

std::shared_ptr<Asset> Resources::Load(const std::string& path, std::string_view type) {
    if (!BundleIndex::IsSafePath(path)) {
        LogError("resource \"" + path + "\": not a path inside the resources folder");
        return nullptr;
    }
    std::optional<std::string> file = Locate(path);
    if (!file) {
        LogError("resource \"" + path + "\" not found in " + resourceFolder);
        return nullptr;
    }
    // The key uses the file that was found, so a path with and without its extension shares one
    // entry, while the same file loaded as two types gets two.
    const CacheKey key{Path(*file), std::string(type)};
    if (auto alive = Cached(key)) return alive;
    auto bytes = ReadBytes(*file);
    if (!bytes) {
        LogError("resource " + key.first + " cannot be read");
        return nullptr;
    }
    AssetFile asset{fs::path(*file).stem().string(), std::string(type), *file, std::move(*bytes), {}, assetSource()};
    // Lets a loader read files named relative to the asset's own folder. The folder is captured by
    // value, so the function does not depend on this call's locals.
    asset.readFile = [folder = BundleIndex::FolderOf(*file)](const std::string& relative) -> std::optional<std::vector<std::uint8_t>> {
        if (!BundleIndex::IsSafePath(relative)) return std::nullopt;
        return ReadBytes(folder + relative);
    };
    // Loaded without the lock: a loader may load the resources its file names.
    auto loaded = AssetLoaders::Global().Load(asset);
    if (!loaded) {
        LogError("resource " + loaded.error());
        return nullptr;
    }
    return Keep(key, loaded.value());
}

std::shared_ptr<AssetSource> Resources::assetSource() {
    static const std::shared_ptr<AssetSource> source = std::make_shared<ResourceAssets>();
    return source;
}

}  // namespace engine
