/*
 * Keeps the local, server and to-update bundle lists in step with the content manifests on the
 * server and on the device. UpdateAssetBundleList fetches the server manifest and passes it to
 * TakeServerManifest, which fills the server list and decides whether the local file is replaced.
 * After a download, UpdateLocalAssetBundleJson merges the fetched entries into the local file and
 * works out again what is still outdated. The lists are file-level state shared by the static
 * accessors, and comparisons use the local list in memory, so GetLocalAssetBundleList has to load
 * it beforehand.
 */
#include "content/AssetBundleManager.h"

#include <algorithm>

#include "content/ContentLayout.h"
#include "core/AppInfoHelper.h"
#include "core/Constant.h"
#include "core/GameManager.h"
#include "core/NewContentRequest.h"
#include "core/PathHelper.h"
#include "core/RecordFile.h"
#include "core/StringHelper.h"
#include "core/WebRequestSettings.h"
#include "core/records/PagelumeUpdateRootObject.h"
#include "platform/engine/JsonRecord.h"
#include "platform/engine/Log.h"
#include "platform/engine/assets/AssetBundle.h"
#include "platform/engine/audio/AudioClip.h"
#include "platform/engine/net/WebRequest.h"

namespace {

constexpr const char* kLocalManifest = "the local content manifest";

AssetBundleManager* instance = nullptr;
std::string platformFolder;
AssetBundleList localList;
AssetBundleList serverList;
AssetBundleList toUpdate;

// Copies the entries, so the list stays valid after the manifest it came from is gone.
AssetBundleList Shared(const std::vector<AssetBundleData>& entries) {
    AssetBundleList list;
    list.reserve(std::max<std::size_t>(entries.size(), 50));
    for (const AssetBundleData& entry : entries) list.push_back(std::make_shared<AssetBundleData>(entry));
    return list;
}

AssetBundleList EmptyList(std::size_t capacity) {
    AssetBundleList list;
    list.reserve(capacity);
    return list;
}

/// Reads the manifest at path into manifest; an unreadable file is set aside.
RecordFileStatus ReadManifest(const std::string& path, PagelumeUpdateRootObject& manifest) {
    return RecordFile::Read(path, kLocalManifest, [&](const std::string& text) {
        auto read = engine::ReadRecord<PagelumeUpdateRootObject>(text, path);
        // Assigned only when parsing succeeds, so after a failure the caller still holds the
        // record it passed in.
        if (read) manifest = std::move(read).value();
        return read.error();
    });
}

/// Each entry replaces the first one of the same name in place, or is appended.
void MergeInto(std::vector<AssetBundleData>& entries, const AssetBundleList& merged) {
    for (const auto& entry : merged) {
        auto same = std::find_if(entries.begin(), entries.end(), [&](const auto& e) { return e.name == entry->name; });
        if (same != entries.end())
            *same = *entry;
        else
            entries.push_back(*entry);
    }
}

}  // namespace

AssetBundleManager::AssetBundleManager(std::string currentUpdateJsonFileName, std::string GoogleCloudURL,
                                       AssetBundleLoadingMode loadingMode)
    : currentUpdateJsonFileName(std::move(currentUpdateJsonFileName)),
      GoogleCloudURL(std::move(GoogleCloudURL)),
      loadingMode(loadingMode) {
    currentDownloadedAssets.reserve(20);
    // The lists and counters are static, so making a second manager also empties what users of the
    // first one see. currentAssetBundleScene is not among the things reset.
    StartStateAnew();
    std::string stem = IdentifyPlatform();
    if (this->loadingMode == AssetBundleLoadingMode::DevMode) stem += "-dev";
    std::string version = engine::Application::version();
    std::replace(version.begin(), version.end(), '.', '-');
    platformFolder = StringHelper::CombineStrings('-', stem, {version});
    instance = this;
}

void AssetBundleManager::StartStateAnew() {
    currentDownloadCount = 0;
    currentAssetBundleTarget.clear();
    promptCancelDownloadMsgBox = false;
    isDownloading = false;
    localList = EmptyList(50);
    serverList = EmptyList(50);
    toUpdate = EmptyList(10);
}

AssetBundleManager::~AssetBundleManager() {
    // A newer manager may already have taken over as the instance; destroying the older one must
    // not clear it.
    if (instance == this) instance = nullptr;
}

AssetBundleManager* AssetBundleManager::Instance() { return instance; }
const std::string& AssetBundleManager::playerPlatformFolder() { return platformFolder; }
const AssetBundleList& AssetBundleManager::localAssetBundleList() { return localList; }
const AssetBundleList& AssetBundleManager::serverAssetBundleList() { return serverList; }
const AssetBundleList& AssetBundleManager::assetBundlesToUpdate() { return toUpdate; }

std::string AssetBundleManager::PlatformStem(engine::RuntimePlatform platform) {
    using engine::RuntimePlatform;
    switch (platform) {
        case RuntimePlatform::OSXEditor:
        case RuntimePlatform::OSXPlayer:
        case RuntimePlatform::IPhonePlayer:
            return "ios";
        case RuntimePlatform::WindowsEditor:
        case RuntimePlatform::Android:
        case RuntimePlatform::LinuxPlayer:  // development desktops read the Android content
            return Constant::ANDROIDRESOURCEURL;
        case RuntimePlatform::WindowsPlayer:
            return "";
    }
    return "";
}

std::string AssetBundleManager::IdentifyPlatform() { return PlatformStem(engine::Application::platform()); }

std::string AssetBundleManager::LocalManifestPath() const {
    return PathHelper::GetAssetPathFromAppDataPath(currentUpdateJsonFileName);
}

engine::FrameTask AssetBundleManager::UpdateAssetBundleList() {
    const std::string url =
        ContentLayout::ServerFileAddress(GoogleCloudURL, playerPlatformFolder(), currentUpdateJsonFileName);
    NewContentRequest manifestRequest(url, true);
    co_await manifestRequest.Run();
    // A declined request counts as failed even if it has a body.
    bool isSuccess = manifestRequest.body && !manifestRequest.declined;
    if (isSuccess) {
        auto manifest = engine::ReadRecord<PagelumeUpdateRootObject>(*manifestRequest.body, url);
        if (manifest) {
            TakeServerManifest(manifest.value());
        } else {
            engine::LogError("The content check failed: the server manifest cannot be read (" + manifest.error() + ")");
            isSuccess = false;
        }
    }
    // Yields false for a failed request as well as for an unreadable manifest; in both cases the
    // server list is left untouched.
    co_yield isSuccess;
}

void AssetBundleManager::TakeServerManifest(const PagelumeUpdateRootObject& manifest) {
    engine::Log("server assetbundle success");
    serverList = Shared(manifest.assetbundles);
    // The local file gets the parsed record written out again, not the text as received.
    const std::string content = engine::WriteRecord(manifest);
    const std::string path = LocalManifestPath();
    PagelumeUpdateRootObject local;
    const RecordFileStatus status = ReadManifest(path, local);
    // With no usable local file there is nothing to compare, so the server manifest becomes the
    // local one at once. An Unreadable status matches neither branch, and the file is left alone.
    if (status == RecordFileStatus::Missing || status == RecordFileStatus::SetAside) {
        engine::Log("local asset bundle not exist");
        RecordFile::Write(path, content, kLocalManifest);
    } else if (status == RecordFileStatus::Read && local.assetBundleListHash != manifest.assetBundleListHash) {
        engine::Log("new server assetbundle list");
        // With downloaded books on the device, changed bundles stay visible as their updates.
        bool replace = GameManager::localPubDict.size() < 2;
        // Replacing the file here would make outdated bundles look current. With three books in
        // localPubDict and two changed bundles, toUpdate gets two entries and the old file stays,
        // so its differing hash is noticed again at the next check. If no bundle differs, the file
        // is replaced after all.
        if (!replace) {
            CheckAllAssetBundlesToUpdate();
            replace = toUpdate.empty();
        }
        if (replace) RecordFile::Write(path, content, kLocalManifest);
    }
    // Taken over whatever happened to the local file.
    AppInfoHelper::bundleVersionCode = manifest.bundleVersionCode;
}

void AssetBundleManager::GetLocalAssetBundleList() {
    if (!instance) {
        engine::LogError("GetLocalAssetBundleList: there is no AssetBundleManager");
        return;
    }
    PagelumeUpdateRootObject manifest;
    // Any other status keeps the list from the last read or merge.
    if (ReadManifest(instance->LocalManifestPath(), manifest) == RecordFileStatus::Read)
        localList = Shared(manifest.assetbundles);
}

void AssetBundleManager::CheckAllAssetBundlesToUpdate() {
    // Entries are matched by name. If the server has A with hash 5 and B with hash 7, and the
    // local list has A with 5 and B with 6, only B is appended; a server entry C with no local
    // match is appended too. The list is not cleared first, so a second call without clearing it
    // would add the same entries again.
    for (const auto& server : serverList) {
        auto local = std::find_if(localList.begin(), localList.end(),
                                  [&](const auto& entry) { return entry->name == server->name; });
        if (local == localList.end() || (*local)->hash != server->hash) toUpdate.push_back(server);
    }
}

void AssetBundleManager::UpdateLocalAssetBundleJson(const AssetBundleList& updatedAssets) {
    engine::Log("updating local json");
    AssetBundleList downloaded;
    // Only files recorded as downloaded are merged, so a batch that was partly fetched leaves its
    // other entries outdated. A recorded file that matches no entry in updatedAssets is skipped.
    for (const std::string& file : currentDownloadedAssets) {
        auto entry = std::find_if(updatedAssets.begin(), updatedAssets.end(),
                                  [&](const auto& asset) { return asset && asset->file == file; });
        if (entry != updatedAssets.end()) downloaded.push_back(*entry);
    }
    const std::string path = LocalManifestPath();
    PagelumeUpdateRootObject manifest;
    const RecordFileStatus status = ReadManifest(path, manifest);
    // Only the entries change; assetBundleListHash keeps the value read from the file, so a list
    // hash that differed from the server's still differs after the merge.
    MergeInto(manifest.assetbundles, downloaded);
    // Has to come before CheckAllAssetBundlesToUpdate below, which would otherwise list the
    // bundles just fetched as outdated again. The list in memory is updated even when the file is
    // not written.
    localList = Shared(manifest.assetbundles);
    // A manifest that could be neither read nor set aside is not overwritten.
    if (status != RecordFileStatus::Unreadable) RecordFile::Write(path, engine::WriteRecord(manifest), kLocalManifest);
    currentDownloadedAssets.clear();
    // Cleared only after the merge because updatedAssets may refer to this very list. Clearing it
    // also keeps the check below from adding duplicates.
    toUpdate.clear();
    CheckAllAssetBundlesToUpdate();
}

std::shared_ptr<engine::WebRequest> AssetBundleManager::RequestFromServer(std::string serverPath,
                                                                          std::string localPath) {
    // The caller has to send the request; only the timeout is set here.
    auto request = engine::WebRequest::GetFile(std::move(serverPath), std::move(localPath));
    request->timeout = WebRequestSettings::timeoutSeconds;
    return request;
}

