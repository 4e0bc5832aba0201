// Deleting a book's files: its dataset pair and every bundle file that no other
// book on the device still needs. The local manifest keeps its entries (they
// describe the server's content) and the cover photo stays.
#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "content/AssetBundleManager.h"
#include "content/ContentLayout.h"
#include "core/GameManager.h"
#include "platform/engine/net/WebRequest.h"

namespace {

bool Lists(const std::vector<std::string>& names, const std::string& name) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

/// Whether a book other than bookID that is on the device is among the dependees.
bool NeededByAnotherLocalBook(const AssetBundleData& entry, const std::string& bookID) {
    return std::any_of(entry.dependees.begin(), entry.dependees.end(), [&](const std::string& book) {
        return book != bookID && GameManager::localPubDict.ContainsKey(book);
    });
}

/// Whether another book on the device uses a bundle that depends on the file.
bool SharedWithAnotherLocalBook(const std::string& file, const std::string& bookID) {
    const AssetBundleList& entries = AssetBundleManager::localAssetBundleList();
    return std::any_of(entries.begin(), entries.end(), [&](const auto& entry) {
        return Lists(entry->dependencies, file) && NeededByAnotherLocalBook(*entry, bookID);
    });
}

/// Removes the file and what an interrupted download of it kept for resuming.
void RemoveIfPresent(const std::optional<std::string>& path) {
    if (!path) return;
    std::error_code error;
    std::filesystem::remove(*path, error);
    engine::WebRequest::RemovePartialFile(*path);
}

}  // namespace

engine::FrameTask AssetBundleManager::DeleteAssetBundles(std::string bookID) {
    GetLocalAssetBundleList();
    std::vector<std::string> toDelete;
    AssetBundleList dependents;
    for (const auto& entry : localAssetBundleList())
        if (Lists(entry->dependees, bookID)) dependents.push_back(entry);
    for (const auto& entry : dependents) {
        if (entry->dependees.size() == 1 || !NeededByAnotherLocalBook(*entry, bookID)) toDelete.push_back(entry->file);
        for (const std::string& dependency : entry->dependencies) {
            if (Lists(toDelete, dependency)) continue;
            if (!SharedWithAnotherLocalBook(dependency, bookID)) toDelete.push_back(dependency);
            co_await engine::NextFrame();
        }
        co_await engine::NextFrame();
    }
    for (const std::string& file : toDelete) RemoveIfPresent(ContentLayout::LocalAssetBundlePath(file));
    RemoveIfPresent(ContentLayout::LocalDataSetDescriptionPath(bookID));
    RemoveIfPresent(ContentLayout::LocalDataSetDatabasePath(bookID));
}
