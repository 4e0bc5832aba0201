// A book's download: what it still needs (the download and update queries) and
// the batch that fetches a list of files one after the other, with progress on
// the book view, retry questions and cancel.
#include <algorithm>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <string>

#include "content/AssetBundleManager.h"
#include "content/ContentLayout.h"
#include "core/PathHelper.h"
#include "platform/engine/Log.h"
#include "platform/engine/net/WebRequest.h"
#include "ui/BookInfoView.h"
#include "ui/MessageBoxPanel.h"

namespace {

constexpr float kDataSetAllowance = 2;  // megabytes counted for a missing dataset pair
// The floor for a reported size, so a list that has files in it but whose sizes all count 0 still
// yields a size above zero.
constexpr float kLeast = 0.01f;

bool Lists(const std::vector<std::string>& names, const std::string& name) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

template <class P>
std::shared_ptr<AssetBundleData> First(const AssetBundleList& list, P predicate) {
    // The predicate gets the entry itself, not the pointer, so a list passed here must hold no
    // null pointers. The first match in list order wins.
    auto found = std::find_if(list.begin(), list.end(), [&](const auto& entry) { return predicate(*entry); });
    return found == list.end() ? nullptr : *found;
}

bool FileExists(const std::optional<std::string>& path) {
    std::error_code error;
    // The overload with an error code does not throw: a missing file, an unreadable path or a
    // folder of that name all give false, as does a name that was refused a path.
    return path && std::filesystem::is_regular_file(*path, error);
}

bool BundleOnDevice(const std::string& file) { return FileExists(ContentLayout::LocalAssetBundlePath(file)); }

/// A server entry is current when the device has its file and a local entry of its name with its hash.
bool Current(const AssetBundleData& server) {
    // Entries are paired by name here, while dependencies are matched by file. A matching hash
    // alone is not enough, because the local list can still name a bundle whose file is gone.
    auto local = First(AssetBundleManager::localAssetBundleList(), [&](const auto& l) { return l.name == server.name; });
    return local && BundleOnDevice(server.file) && local->hash == server.hash;
}

/// Adds the server entries of a bundle's dependencies that the device lacks, each once.
void AddMissingDependencies(const AssetBundleData& bundle, AssetBundleList& result, float& size) {
    const AssetBundleList& server = AssetBundleManager::serverAssetBundleList();
    for (const std::string& dependency : bundle.dependencies) {
        auto entry = First(server, [&](const auto& s) { return s.file == dependency; });
        // A dependency the server list does not know is skipped. One that is already in the result
        // is skipped too, so two bundles sharing it add its size once.
        if (!entry || First(result, [&](const auto& r) { return r.file == dependency; })) continue;
        auto local = First(AssetBundleManager::localAssetBundleList(), [&](const auto& l) { return l.file == dependency; });
        // A dependency is left out only when all three hold: it is listed locally, its hash equals
        // the server's and its file is there. A changed hash therefore fetches it again.
        if (local && local->hash == entry->hash && BundleOnDevice(dependency)) continue;
        size += AssetBundleManager::SizeOf(*entry);
        result.push_back(entry);
    }
}

bool DataSetOnDevice(const std::string& bookID) {
    // The pair counts only as a whole: with either the description or the database missing, the
    // dataset is treated as absent.
    return FileExists(ContentLayout::LocalDataSetDescriptionPath(bookID)) &&
           FileExists(ContentLayout::LocalDataSetDatabasePath(bookID));
}

/// Where a downloaded file goes: dataset names to the dataset folder, the rest to the asset folder.
std::optional<std::string> LocalPathOf(const std::string& name) {
    // Names are checked before the folder is chosen, so the dataset branch below also receives
    // only single file names.
    if (!ContentLayout::IsSingleFileNamePart(name)) return std::nullopt;
    if (name.find(ContentLayout::DataSetDatabaseExtension) != std::string::npos ||
        name.find(ContentLayout::DataSetDescriptionExtension) != std::string::npos)
        return PathHelper::GetDataSetPathFromAppDataPath(name);
    return ContentLayout::LocalAssetBundlePath(name);
}

void ShowCount(int done, std::size_t total) {
    // The view or its label may be gone while a download runs. Then nothing is drawn and the
    // download goes on.
    BookInfoView* view = BookInfoView::Instance;
    if (engine::Text* label = view ? view->downloadCountTM.alive() : nullptr)
        label->text = std::to_string(done) + "/" + std::to_string(total);
}

void ShowProgress(float size) {
    BookInfoView* view = BookInfoView::Instance;
    if (engine::Scrollbar* bar = view ? view->downloadBar.alive() : nullptr) bar->SetSize(size);
}

/// A request that reports an HTTP error status while it still runs.
bool ReportsError(const engine::WebRequest& request) { return request.ResponseCode() >= 400; }

}  // namespace

float AssetBundleManager::SizeOf(const AssetBundleData& entry) {
    float size = 0;
    const char* begin = entry.size.data();
    const char* end = begin + entry.size.size();
    // Parsing ignores the process locale and must use up the whole text: "3.5" gives 3.5, while
    // "3.5 MB", "1e3" and an empty text count 0. The finite test is needed because from_chars also
    // accepts "inf" and "nan".
    const auto [last, error] = std::from_chars(begin, end, size, std::chars_format::fixed);
    if (error != std::errc() || last != end || !std::isfinite(size) || size < 0) {
        engine::LogWarning("the size \"" + entry.size + "\" of the bundle " + entry.name + " cannot be read: it counts 0");
        return 0;
    }
    return size;
}

std::tuple<float, BookInfoState, AssetBundleList> AssetBundleManager::QueryAssetsToDownload(const std::string& bookID) {
    AssetBundleList result;
    result.reserve(30);
    const AssetBundleList& server = serverAssetBundleList();
    if (!ContentLayout::IsSingleFileNamePart(bookID)) {
        engine::LogWarning("the book id \"" + bookID + "\" is no file name: the book cannot be downloaded");
        return {0.0f, BookInfoState::Unavailable, result};
    }
    // A book that no server bundle names as a dependee is unavailable, whatever files the device
    // holds.
    if (!First(server, [&](const auto& s) { return Lists(s.dependees, bookID); }))
        return {0.0f, BookInfoState::Unavailable, result};
    // The sum starts at the floor, not at zero. Two outdated bundles of 3.5 and 1 without
    // dependencies, plus a missing dataset pair, give 0.01 + 3.5 + 1 + 2 = 6.51.
    float size = kLeast;
    BookInfoState state = BookInfoState::AlreadyDownloaded;
    for (const auto& entry : server) {
        if (!Lists(entry->dependees, bookID) || Current(*entry)) continue;
        size += SizeOf(*entry);
        result.push_back(entry);
        AddMissingDependencies(*entry, result, size);
        state = BookInfoState::NotDownloaded;
    }
    if (result.empty()) state = BookInfoState::AlreadyDownloaded;
    // The dataset pair changes only the state and the size; its two files are not put in the list.
    // A book can thus be NotDownloaded with an empty list and a size of 2.01.
    if (!DataSetOnDevice(bookID)) {
        state = BookInfoState::NotDownloaded;
        size += kDataSetAllowance;
    }
    if (!result.empty() && size == 0) size = kLeast;
    return {size, state, result};
}

std::pair<float, AssetBundleList> AssetBundleManager::QueryAssetsToUpdate(const std::string& bookID) {
    AssetBundleList result;
    result.reserve(30);
    AssetBundleList bookEntries;
    for (const auto& entry : serverAssetBundleList())
        if (Lists(entry->dependees, bookID)) bookEntries.push_back(entry);
    float sum = 0;
    for (const auto& update : assetBundlesToUpdate()) {
        const bool used = std::any_of(bookEntries.begin(), bookEntries.end(), [&](const auto& entry) {
            // The first test compares pointers, so an update counts as the book's own bundle only
            // if both lists share the same entry object. The second catches bundles the book uses
            // only through a dependency.
            return entry == update || Lists(entry->dependencies, update->file);
        });
        if (!used) continue;
        result.push_back(update);
        sum += SizeOf(*update);
    }
    // No updates give 0; updates whose sizes add up to 0 give 0.01, so the two cases stay apart.
    return {!result.empty() && sum == 0 ? kLeast : sum, result};
}

// The list is taken by value because the task outlives the call: its own copy stays valid across
// every wait.
engine::FrameTask AssetBundleManager::DownloadAssetBundles(std::vector<std::string> toDownload) {
    const std::size_t total = toDownload.size();
    int done = 0;
    currentDownloadCount = static_cast<int>(total);
    for (const std::string& asset : toDownload) {
        AssetBundleManager* manager = Instance();
        const auto localPath = LocalPathOf(asset);
        if (!manager || !localPath) {
            engine::LogWarning("the file \"" + asset + "\" is not fetched: it is not a single file name");
            continue;
        }
        const std::string address = ContentLayout::ServerFileAddress(manager->GoogleCloudURL, playerPlatformFolder(), asset);
        ShowCount(done, total);
        // Two flags steer the tries for one file: downloaded ends them with success,
        // continueRequest turns false when the user gives up or cancels. While neither has
        // happened, the loop makes a new request.
        bool continueRequest = true;
        bool downloaded = false;
        while (continueRequest && !downloaded) {
            auto request = manager->RequestFromServer(address, *localPath);
            request->Send();
            while (!request->IsDone()) {
                if (ReportsError(*request)) {
                    co_await MessageBoxPanel::ShowAndWaitForResponse(
                        "Whoopsies!\n There was a problem while downloading. Please check your connection. Retry?");
                    if (!MessageBoxPanel::isChoiceYes()) {
                        continueRequest = false;
                        break;
                    }
                } else if (promptCancelDownloadMsgBox) {
                    co_await MessageBoxPanel::ShowAndWaitForResponse("Cancel Download?");
                    // Cleared before the answer is read, so one press of cancel asks once. After a
                    // "no" the same request simply carries on.
                    promptCancelDownloadMsgBox = false;
                    if (MessageBoxPanel::isChoiceYes()) {
                        request->Abort();
                        continueRequest = false;
                        break;
                    }
                }
                co_await engine::NextFrame();
            }
            // Only status 200 counts as success; a request that ended with any other status leads
            // to the retry question. Testing continueRequest first keeps a cancelled download from
            // being asked about a second time.
            if (continueRequest && request->ResponseCode() == 200) {
                downloaded = true;
            } else if (continueRequest) {
                co_await MessageBoxPanel::ShowAndWaitForResponse(
                    "Whoopsies!\n There was a network problem while downloading one of the assets. Retry?");
                continueRequest = MessageBoxPanel::isChoiceYes();
            }
            request->Release();
            if (!downloaded) {
                co_await engine::NextFrame();
                // Giving up on one file ends the whole batch: later files are not tried, while
                // those already finished stay recorded.
                if (!continueRequest) co_return;
            }
        }
        ++done;
        --currentDownloadCount;
        // Progress counts files, not bytes: after one of four files the bar is at 0.25. Without
        // the casts the integer division would give 0 until the last file.
        ShowProgress(static_cast<float>(done) / static_cast<float>(total));
        if (AssetBundleManager* m = Instance()) m->currentDownloadedAssets.push_back(asset);
    }
}
