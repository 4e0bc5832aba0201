#include "platform/engine/assets/AssetBundle.h"

#include <algorithm>

#include "platform/engine/Log.h"
#include "platform/engine/World.h"
#include "platform/engine/assets/AssetLoaders.h"
#include "platform/engine/assets/AssetSystem.h"
#include "platform/engine/assets/BundleFile.h"

namespace engine {
namespace {

void FinishOpen(const std::string& path, BundleOpenState& state, Result<BundleFile>& opened) {
    state.progress = 1;
    state.done = true;
    if (!opened) {
        LogError("cannot open asset bundle " + path + ": " + opened.error());
        return;
    }
    auto bundle = std::make_shared<AssetBundle>(opened.value().archive, std::move(opened.value().index));
    if (!World::Current().System<AssetSystem>().AddBundle(bundle)) {
        LogError("cannot open asset bundle " + path + ": a bundle named '" + bundle->name() + "' is loaded already");
        return;
    }
    state.bundle = std::move(bundle);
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
            auto failed = Result<BundleFile>::Fail(reason);
            FinishOpen(path, *state, failed);
        });
    return AssetBundleCreateRequest(state);
}

std::vector<std::shared_ptr<AssetBundle>> AssetBundle::GetAllLoadedAssetBundles() {
    return World::Current().System<AssetSystem>().bundles();
}

void AssetBundle::UnloadAllAssetBundles(bool unloadAllLoadedObjects) {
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
    for (const BundleAssetEntry& asset : index_.assets)
        if (asset.name == assetName && (type.empty() || asset.type == type)) return &asset;
    return nullptr;
}

std::shared_ptr<Asset> AssetBundle::LoadAsset(std::string_view assetName, std::string_view type) {
    if (!loaded_) {
        LogWarning("asset bundle '" + name() + "' is unloaded: '" + std::string(assetName) + "' is not loaded from it");
        return nullptr;
    }
    const BundleAssetEntry* entry = FindEntry(assetName, type);
    return entry ? Load(*entry) : nullptr;
}

std::shared_ptr<Asset> AssetBundle::Load(const BundleAssetEntry& entry) {
    if (auto it = cache_.find(&entry); it != cache_.end()) return it->second;
    auto bytes = archive_->Read(entry.path);
    if (!bytes) {
        LogError("asset bundle '" + name() + "': cannot load '" + entry.name + "' (" + entry.type + "): " + bytes.error());
        return nullptr;
    }
    AssetFile file{entry.name, entry.type, entry.path, std::move(bytes.value()), {}, shared_from_this()};
    file.readFile = [archive = archive_, folder = BundleIndex::FolderOf(entry.path)](const std::string& relative)
        -> std::optional<std::vector<std::uint8_t>> {
        if (!BundleIndex::IsSafePath(relative)) return std::nullopt;
        auto read = archive->Read(folder + relative);
        if (!read) return std::nullopt;
        return std::move(read.value());
    };
    auto asset = AssetLoaders::Global().Load(file);
    if (!asset) {
        LogError("asset bundle '" + name() + "': cannot load '" + entry.name + "' (" + entry.type + "): " + asset.error());
        return nullptr;
    }
    if (loaded_) cache_[&entry] = asset.value();
    return asset.value();
}

std::shared_ptr<Asset> AssetBundle::FindAsset(std::string_view assetName, std::string_view type) {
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
    if (!loaded_) return;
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
