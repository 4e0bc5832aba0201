/*
 * Opens bundle files on the asset worker and serves their assets by name. FinishOpen, run as the
 * job's completion, registers the bundle with AssetSystem and fills the request's state. A lookup
 * finds an index entry, then Load returns the cached asset or has Decode read the archive and call
 * the loader. PrepareAssetsOf calls Decode on several threads without touching the cache, and
 * Adopt puts the results there later. Unloading has two stages: Release ends LoadAsset and empties
 * the cache, while Close also shuts the archive, so between the two FindAsset still resolves names
 * from this bundle.
 */
#include "platform/engine/assets/AssetBundle.h"

#include <algorithm>
#include <atomic>
#include <set>
#include <thread>

#include <nlohmann/json.hpp>

#include "platform/engine/Log.h"
#include "platform/engine/World.h"
#include "platform/engine/assets/AssetLoaders.h"
#include "platform/engine/assets/AssetSystem.h"
#include "platform/engine/assets/BundleFile.h"

namespace engine {
namespace {

void FinishOpen(const std::string& path, BundleOpenState& state, Result<BundleFile>& opened) {
    // Set before the outcome is looked at, so a failed open also ends as done, with a null bundle.
    state.progress = 1;
    state.done = true;
    if (!opened) {
        LogError("cannot open asset bundle " + path + ": " + opened.error());
        return;
    }
    auto bundle = std::make_shared<AssetBundle>(opened.value().archive, std::move(opened.value().index));
    // Passes a copy of the pointer, because the refusal message below still needs the bundle's
    // name.
    if (!World::Current().System<AssetSystem>().AddBundle(bundle)) {
        LogError("cannot open asset bundle " + path + ": a bundle named '" + bundle->name() + "' is loaded already");
        return;
    }
    state.bundle = std::move(bundle);
}

// Types whose loaders read only their own file, so they may decode on any thread.
bool DecodesAlone(std::string_view type) { return type == "Texture" || type == "Sprite" || type == "AudioClip"; }

// Every name a document may use for an asset: plain strings and {"asset": name}.
void CollectNames(const nlohmann::ordered_json& node, std::set<std::string, std::less<>>& names) {
    // Takes every string value, whatever its key, so {"asset": "Icon"} gives "Icon". A string that
    // is no asset name matches no entry later and costs nothing more; object keys are not
    // collected.
    if (node.is_string()) names.insert(node.get<std::string>());
    if (!node.is_structured()) return;
    for (const auto& child : node) CollectNames(child, names);
}

// Runs work(i) for i in 0..count on up to eight threads.
template <class Work>
void InParallel(size_t count, Work work) {
    // The caller's thread counts as one: 3 items on 16 cores give two helpers plus the caller.
    // hardware_concurrency may return 0, hence the floor of 1. A count of 0 starts no helper and
    // drain returns at once.
    const size_t threads = std::min<size_t>({count, 8, std::max(1u, std::thread::hardware_concurrency())});
    std::atomic<size_t> next{0};
    auto drain = [&] {
        // The atomic increment gives each index to exactly one thread, so slow items do not hold
        // up the others.
        for (size_t i; (i = next++) < count;) work(i);
    };
    std::vector<std::thread> helpers;
    for (size_t t = 1; t < threads; ++t) helpers.emplace_back(drain);
    drain();
    for (auto& helper : helpers) helper.join();
}

}  // namespace

AssetBundleCreateRequest AssetBundle::LoadFromFileAsync(std::string path) {
    auto state = std::make_shared<BundleOpenState>();
    World::Current().System<AssetSystem>().worker().Post(
        [path, state]() -> AssetWorker::Completion {
            auto opened = std::make_shared<Result<BundleFile>>(BundleFile::Open(path));
            return [path, state, opened] { FinishOpen(path, *state, *opened); };
        },
        [path, state](const std::string& reason) {
            // A job that throws ends here and goes through FinishOpen too, so the request does not
            // stay pending.
            auto failed = Result<BundleFile>::Fail(reason);
            FinishOpen(path, *state, failed);
        });
    return AssetBundleCreateRequest(state);
}

std::vector<std::shared_ptr<AssetBundle>> AssetBundle::GetAllLoadedAssetBundles() {
    return World::Current().System<AssetSystem>().bundles();
}

void AssetBundle::UnloadAllAssetBundles(bool unloadAllLoadedObjects) {
    // Walks a copy of the list, since each Unload erases its bundle from the system's own.
    for (const auto& bundle : GetAllLoadedAssetBundles()) bundle->Unload(unloadAllLoadedObjects);
}

AssetBundle::AssetBundle(std::shared_ptr<BundleArchive> archive, BundleIndex index)
    : archive_(std::move(archive)), index_(std::move(index)) {}

AssetBundle::~AssetBundle() = default;

const std::string& AssetBundle::path() const { return archive_->path(); }

std::vector<std::string> AssetBundle::GetAllAssetNames() const {
    std::vector<std::string> names;
    for (const BundleAssetEntry& asset : index_.assets) names.push_back(asset.name);
    return names;
}

bool AssetBundle::Contains(std::string_view assetName, std::string_view type) const {
    return FindEntry(assetName, type) != nullptr;
}

const BundleAssetEntry* AssetBundle::FindEntry(std::string_view assetName, std::string_view type) const {
    // The first match in index order wins. If a Texture and a Sprite share a name, an empty type
    // gives whichever is listed first.
    for (const BundleAssetEntry& asset : index_.assets)
        if (asset.name == assetName && (type.empty() || asset.type == type)) return &asset;
    return nullptr;
}

std::shared_ptr<Asset> AssetBundle::LoadAsset(std::string_view assetName, std::string_view type) {
    // Checked here and not in Load, because FindAsset must still reach Load after Unload(false).
    if (!loaded_) {
        LogWarning("asset bundle '" + name() + "' is unloaded: '" + std::string(assetName) + "' is not loaded from it");
        return nullptr;
    }
    const BundleAssetEntry* entry = FindEntry(assetName, type);
    return entry ? Load(*entry) : nullptr;
}

Result<std::shared_ptr<Asset>> AssetBundle::Decode(const BundleAssetEntry& entry) {
    auto bytes = archive_->Read(entry.path);
    if (!bytes) return Result<std::shared_ptr<Asset>>::Fail(bytes.error());
    // The file carries a shared pointer to this bundle, so an asset that keeps file.assets keeps
    // the bundle alive. This needs the bundle to be owned by a shared_ptr already.
    AssetFile file{entry.name, entry.type, entry.path, std::move(bytes.value()), {}, shared_from_this()};
    file.readFile = [archive = archive_, folder = BundleIndex::FolderOf(entry.path)](const std::string& relative)
        -> std::optional<std::vector<std::uint8_t>> {
        // The path is checked before the folder is put in front. An unsafe path and a failed read
        // look the same to the loader: nothing.
        if (!BundleIndex::IsSafePath(relative)) return std::nullopt;
        auto read = archive->Read(folder + relative);
        if (!read) return std::nullopt;
        return std::move(read.value());
    };
    return AssetLoaders::Global().Load(file);
}

std::shared_ptr<Asset> AssetBundle::Load(const BundleAssetEntry& entry) {
    // The key is the entry's address inside index_.assets, so that vector must not change once the
    // bundle is built.
    if (auto it = cache_.find(&entry); it != cache_.end()) return it->second;
    auto asset = Decode(entry);
    if (!asset) {
        LogError("asset bundle '" + name() + "': cannot load '" + entry.name + "' (" + entry.type + "): " + asset.error());
        return nullptr;
    }
    // After Release the asset is still returned but not kept, so the cache stays empty and a
    // repeated lookup decodes again.
    if (loaded_) cache_[&entry] = asset.value();
    return asset.value();
}

std::vector<AssetBundle::Prepared> AssetBundle::PrepareAssetsOf(const nlohmann::ordered_json& document) {
    std::set<std::string, std::less<>> names;
    CollectNames(document, names);
    std::vector<Prepared> prepared;
    for (const BundleAssetEntry& entry : index_.assets)
        if (DecodesAlone(entry.type) && names.contains(entry.name)) prepared.push_back({&entry, nullptr});
    // The vector has its full size before the threads start and each one writes only its own slot,
    // so no lock is needed.
    InParallel(prepared.size(), [&](size_t i) {
        auto asset = Decode(*prepared[i].entry);
        if (asset) prepared[i].asset = std::move(asset).value();
    });
    std::erase_if(prepared, [](const Prepared& p) { return !p.asset; });
    return prepared;
}

void AssetBundle::Adopt(const std::vector<Prepared>& prepared) {
    if (!loaded_) return;
    // try_emplace leaves an entry the main thread loaded meanwhile, so an asset already handed out
    // stays the shared one.
    for (const Prepared& p : prepared) cache_.try_emplace(p.entry, p.asset);
}

std::shared_ptr<Asset> AssetBundle::FindAsset(std::string_view assetName, std::string_view type) {
    // Tests closed_, not loaded_: after Unload(false) templates still find their assets here. A
    // matching entry ends the search even when it fails to load; other bundles are asked only when
    // there is no match.
    if (!closed_)
        if (const BundleAssetEntry* entry = FindEntry(assetName, type)) return Load(*entry);
    if (!World::HasCurrent()) return nullptr;
    for (const auto& other : World::Current().System<AssetSystem>().bundles()) {
        if (other.get() == this) continue;
        if (const BundleAssetEntry* entry = other->FindEntry(assetName, type)) return other->Load(*entry);
    }
    return nullptr;
}

void AssetBundle::Unload(bool unloadAllLoadedObjects) {
    // A second call stops here, whatever its argument.
    if (!loaded_) return;
    // The list gives up its reference here, so the caller must hold its own until Unload returns.
    if (World::HasCurrent()) World::Current().System<AssetSystem>().RemoveBundle(*this);
    Release();
    if (!unloadAllLoadedObjects) return;
    if (World::HasCurrent()) {
        World& world = World::Current();
        for (Scene* scene : world.Scenes())
            if (std::find(sceneHandles_.begin(), sceneHandles_.end(), scene->handle()) != sceneHandles_.end())
                world.UnloadScene(*scene);
    }
    Close();
}

void AssetBundle::Release() {
    loaded_ = false;
    cache_.clear();
}

void AssetBundle::Close() {
    closed_ = true;
    sceneHandles_.clear();
    archive_->Close();
}

}  // namespace engine
