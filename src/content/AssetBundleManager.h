#pragma once
// The content-delivery manager: where the app's content lives on the content
// server and on the device, the three bundle lists the rest of content delivery
// works with, the start-up check of the server manifest and the merge of
// downloaded bundles into the local manifest. One plain object (not a component);
// its frame tasks run on the GameManager component.
#include <deque>
#include <memory>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "core/AssetBundleLoadingMode.h"
#include "core/records/AssetBundleData.h"
#include "platform/engine/Application.h"
#include "platform/engine/FrameTask.h"
#include "platform/engine/Ref.h"
#include "platform/engine/assets/AssetBundleCreateRequest.h"
#include "ui/BookInfoState.h"

namespace engine {
class AssetBundle;
class AudioClip;
class WebRequest;
}  // namespace engine
struct PagelumeUpdateRootObject;
class BookButtonInfo;

/// Manifest entries, shared so that a list can hold the very records of another.
using AssetBundleList = std::vector<std::shared_ptr<AssetBundleData>>;

class AssetBundleManager {
public:
    /// Stores the configuration, works out playerPlatformFolder and becomes the
    /// instance. A new manager starts the application-wide lists and counters anew.
    AssetBundleManager(std::string currentUpdateJsonFileName, std::string GoogleCloudURL,
                       AssetBundleLoadingMode loadingMode);
    /// Stops being the instance.
    ~AssetBundleManager();
    AssetBundleManager(const AssetBundleManager&) = delete;
    AssetBundleManager& operator=(const AssetBundleManager&) = delete;

    // ---- configuration -------------------------------------------------------------
    /// The content manifest's file name on the server and on the device.
    std::string currentUpdateJsonFileName;
    /// The base address of the content server.
    std::string GoogleCloudURL;
    /// Development or production folder on the server.
    AssetBundleLoadingMode loadingMode;

    // ---- application-wide state ------------------------------------------------------
    /// The manager, or nullptr before one is made.
    static AssetBundleManager* Instance();
    /// Downloads still outstanding in the running batch.
    static inline int currentDownloadCount = 0;
    /// The name of the experience bundle asked for last.
    static inline std::string currentAssetBundleTarget;
    /// Set by the book view's cancel button: a running download then asks whether to cancel.
    static inline bool promptCancelDownloadMsgBox = false;
    /// True while the cover-photo task runs.
    static inline bool isDownloading = false;
    /// The server folder of this platform, mode and version ("android-dev-1-2-0").
    static const std::string& playerPlatformFolder();
    /// The local manifest's entries as last read or merged.
    static const AssetBundleList& localAssetBundleList();
    /// The server manifest's entries received at start; empty unless the check succeeded.
    static const AssetBundleList& serverAssetBundleList();
    /// The entries of serverAssetBundleList (the same records) that are new or
    /// changed against the local list.
    static const AssetBundleList& assetBundlesToUpdate();
    /// The server-relative names of the files downloaded since the last merge.
    std::vector<std::string> currentDownloadedAssets;

    // ---- operations ----------------------------------------------------------------
    /// The start-up check of the server manifest; yields true when it was received
    /// (then the server list is set and the local manifest replaced when due).
    engine::FrameTask UpdateAssetBundleList();
    /// Reads the local manifest's entries into localAssetBundleList; a missing file
    /// leaves the list as it is.
    static void GetLocalAssetBundleList();
    /// Appends every server entry that the local list lacks or holds with another hash.
    void CheckAllAssetBundlesToUpdate();
    /// Merges the downloaded entries of a batch into the local manifest: an entry of
    /// the same name is replaced in place, a new one appended.
    void UpdateLocalAssetBundleJson(const AssetBundleList& updatedAssets);
    /// A GET, not yet sent, whose 200 body is written to localPath as it arrives.
    std::shared_ptr<engine::WebRequest> RequestFromServer(std::string serverPath, std::string localPath);
    // ---- experience bundles --------------------------------------------------------
    /// A wait object for opening one bundle file of the local asset folder.
    class LoadLocalAssetBundleHandler {
    public:
        /// Starts opening localAssetPath/localAssetBundleFile asynchronously.
        explicit LoadLocalAssetBundleHandler(const std::string& localAssetBundleFile);
        /// The open request.
        engine::AssetBundleCreateRequest requestedAssetBundle;
        /// True until the open request is done.
        bool keepWaiting() const { return !requestedAssetBundle.IsDone(); }
        /// The opened bundle; none when the file could not be opened.
        std::shared_ptr<engine::AssetBundle> assetBundle() const { return requestedAssetBundle.assetBundle(); }
    };
    /// The experience bundle opened last; none at start, not cleared on unload.
    static inline std::shared_ptr<engine::AssetBundle> currentAssetBundleScene;
    /// Brings a page's experience in: checks its manifest entry and the current
    /// book, keeps exactly the bundles it depends on, opens it and loads its scenes
    /// (added to the open ones when isAdditiveScene); failures show on the AR screen.
    engine::FrameTask CheckAssetBundle(std::string assetBundleName, bool isAdditiveScene);
    /// A new list of every loaded bundle, in the order they were opened.
    std::vector<std::shared_ptr<engine::AssetBundle>> AllLoadedAssetBundlesList() const;
    /// Starts unloading the current experience's scene and unloads its bundle with
    /// everything loaded from it; shared bundles stay.
    static void UnloadTrackedARScene();
    /// Unloads every loaded bundle, shared ones included, with everything loaded
    /// from them (their scenes still open, their assets).
    static void UnloadAllLoadedAssetBundles();
    /// The first sound clip of that name in the loaded bundles, in the order they
    /// were opened, or nullptr.
    static std::shared_ptr<engine::AudioClip> LoadAudioClipfromCurrentBundle(const std::string& name);

    // ---- download -------------------------------------------------------------------
    /// What a book that is not on the device needs: its megabytes (never below 0.01
    /// for an available book, 2 more when its dataset pair is missing), NotDownloaded,
    /// AlreadyDownloaded or Unavailable, and the server entries to fetch (each once).
    static std::tuple<float, BookInfoState, AssetBundleList> QueryAssetsToDownload(const std::string& bookID);
    /// What a book on the device needs updated: the megabytes and the entries of
    /// assetBundlesToUpdate it uses directly or as dependencies.
    static std::pair<float, AssetBundleList> QueryAssetsToUpdate(const std::string& bookID);
    /// Fetches the files one after the other into the data folders (".xml" and
    /// ".dat" names to the dataset folder), showing the count and the progress on
    /// the book view, asking to retry failures and whether to cancel when the view
    /// asks for it. currentDownloadCount is left at the number of files not received.
    static engine::FrameTask DownloadAssetBundles(std::vector<std::string> toDownload);
    /// An entry's size in megabytes, read with "." as the decimal separator; a size
    /// that cannot be read counts 0, with a warning naming the entry.
    static float SizeOf(const AssetBundleData& entry);

    // ---- deletion and cover photos --------------------------------------------------
    /// Deletes a book's dataset pair and every bundle file of it that no other book
    /// on the device still needs; the local manifest and the cover photo stay.
    static engine::FrameTask DeleteAssetBundles(std::string bookID);
    /// Queues a book button for its cover photo and starts the cover task on the
    /// GameManager component when it is not running.
    static void AddToQueue(BookButtonInfo* info);
    /// The book buttons waiting for their cover photos, oldest first.
    static std::deque<engine::Ref<BookButtonInfo>>& photoCoverDownloadQueue();
    /// The address a local file's image request reads: a loopback address
    /// ("http://localhost/...") that a bare local path was turned into becomes "file://...".
    static std::string NormalizeLocalFileUrl(std::string url);

    /// The server folder stem of a platform: "ios" for the Apple ones, "android" for
    /// Android, the Windows editor and the Linux desktop; "" otherwise.
    static std::string PlatformStem(engine::RuntimePlatform platform);

private:
    static engine::FrameTask StartDownloadCoverPhoto();
    static std::string IdentifyPlatform();
    static void StartStateAnew();
    void TakeServerManifest(const PagelumeUpdateRootObject& manifest);
    std::string LocalManifestPath() const;
};
