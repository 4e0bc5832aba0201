#pragma once
// An asset bundle: one archive file holding the bundle's name, its scenes and its
// assets (docs/content-format.md). Opened asynchronously on the asset worker;
// while loaded it lists its scenes, loads its assets by name and type, and is
// found among the loaded bundles; unloading it can take along everything loaded
// from it.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/engine/Asset.h"
#include "platform/engine/assets/AssetBundleCreateRequest.h"
#include "platform/engine/assets/BundleIndex.h"

namespace engine {

class BundleArchive;

class AssetBundle final : public AssetSource, public std::enable_shared_from_this<AssetBundle> {
public:
    /// Starts opening a bundle file on the asset worker. The request is done at
    /// the start of a later frame; a file that cannot be opened gives no bundle
    /// and a log line naming the file and the reason.
    static AssetBundleCreateRequest LoadFromFileAsync(std::string path);
    /// Every loaded bundle, in the order they were opened.
    static std::vector<std::shared_ptr<AssetBundle>> GetAllLoadedAssetBundles();
    /// Unloads every loaded bundle (see Unload).
    static void UnloadAllAssetBundles(bool unloadAllLoadedObjects);

    /// Made by the engine once a file has been opened and checked.
    AssetBundle(std::shared_ptr<BundleArchive> archive, BundleIndex index);
    ~AssetBundle() override;

    /// The bundle name it was built with.
    const std::string& name() const { return index_.name; }
    /// The file it was opened from.
    const std::string& path() const;
    /// True from the open until Unload.
    bool isLoaded() const { return loaded_; }
    /// The scene paths, in the bundle's order; a scene's name is its path's file
    /// name without the extension.
    const std::vector<std::string>& GetAllScenePaths() const { return index_.scenes; }
    /// The asset names, in the bundle's order.
    std::vector<std::string> GetAllAssetNames() const;
    /// True when the bundle holds an asset of that name (of that type when given).
    bool Contains(std::string_view assetName, std::string_view type = {}) const;

    /// The asset of that name and type (any type when empty), loaded once and
    /// then shared; none (with a log line when it exists but cannot be loaded)
    /// otherwise, and always once the bundle is unloaded.
    std::shared_ptr<Asset> LoadAsset(std::string_view assetName, std::string_view type = {});
    template <class T>
    std::shared_ptr<T> LoadAsset(std::string_view assetName) {
        return std::dynamic_pointer_cast<T>(LoadAsset(assetName, T::StaticAssetType()));
    }

    /// Unloads the bundle: it leaves the loaded list and loads nothing more. With
    /// unloadAllLoadedObjects its scenes still open are unloaded (their objects
    /// destroyed), its assets are released and its templates no longer find
    /// their assets; without it, what was loaded stays as it is.
    void Unload(bool unloadAllLoadedObjects);

    /// Resolves asset names of documents from this bundle: this bundle first,
    /// then the other loaded bundles in open order.
    std::shared_ptr<Asset> FindAsset(std::string_view assetName, std::string_view type) override;

    /// Assets of this bundle decoded ahead of the document that names them.
    struct Prepared {
        const BundleAssetEntry* entry;
        std::shared_ptr<Asset> asset;
    };
    /// On the asset worker: decodes, on several threads, the pictures and sounds of
    /// this bundle that a document names (by name alone or as {"asset": name}),
    /// so building it on the main thread finds them decoded. What does not decode
    /// is left for the main thread, which reports it as before.
    std::vector<Prepared> PrepareAssetsOf(const nlohmann::ordered_json& document);
    /// On the main thread: keeps prepared assets as loaded (unless loaded meanwhile
    /// or the bundle was unloaded).
    void Adopt(const std::vector<Prepared>& prepared);

    /// Notes a scene loaded from this bundle (the engine's scene loader).
    void AddLoadedScene(std::uint64_t sceneHandle) { sceneHandles_.push_back(sceneHandle); }
    /// The archive (the scene loader reads scene documents from it).
    const std::shared_ptr<BundleArchive>& archive() const { return archive_; }

private:
    friend class AssetSystem;
    const BundleAssetEntry* FindEntry(std::string_view assetName, std::string_view type) const;
    std::shared_ptr<Asset> Load(const BundleAssetEntry& entry);
    /// Reads and decodes an entry; safe on any thread (touches no cache).
    Result<std::shared_ptr<Asset>> Decode(const BundleAssetEntry& entry);
    /// Leaves the loaded state and lets go of the loaded assets.
    void Release();
    /// Also closes the file: templates of the bundle find no more assets.
    void Close();

    std::shared_ptr<BundleArchive> archive_;
    BundleIndex index_;
    std::unordered_map<const BundleAssetEntry*, std::shared_ptr<Asset>> cache_;
    std::vector<std::uint64_t> sceneHandles_;
    bool loaded_ = true;
    bool closed_ = false;
};

}  // namespace engine
