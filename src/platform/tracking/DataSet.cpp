/*
 * Resolves dataset paths, loads a description with its database, and looks up targets and their
 * pictures by name. Load() sets the content once, and lookups on an unloaded dataset find nothing.
 * Names become positions through IndexOf(), and pictures are then fetched from the content by
 * position. The packaged root is shared by all datasets and guarded by its own mutex.
 */
#include "platform/tracking/DataSet.h"

#include "platform/tracking/CvImage.h"
#include "platform/tracking/DataSetArchive.h"
#include "platform/tracking/TrackingLog.h"


#include <filesystem>
#include <mutex>

namespace tracking {
namespace {

namespace fs = std::filesystem;

std::mutex& RootMutex() {
    // Created at first use, so it is ready even when called during static initialisation.
    static std::mutex m;
    return m;
}

std::string& Root() {
    static std::string root = ".";
    return root;
}

}  // namespace

void DataSet::SetPackagedRoot(const std::string& folder) {
    std::lock_guard lock(RootMutex());
    Root() = folder;
}

std::string DataSet::PackagedRoot() {
    std::lock_guard lock(RootMutex());
    // The copy is made while the lock is held; returning a reference would let it change under the
    // caller.
    return Root();
}

std::string DataSet::Resolve(const std::string& path, StorageType storage) {
    if (storage == StorageType::Absolute) return path;
    fs::path relative(path);
    // A Windows path such as "C:data" is not absolute but names a drive, so root names are refused
    // as well.
    if (path.empty() || relative.is_absolute() || relative.has_root_name()) return {};
    // Whole parts are compared: "a..b" passes, while "a/../b" is refused even though it would stay
    // inside.
    for (const auto& part : relative)
        if (part == "..") return {};
    return (fs::path(PackagedRoot()) / relative).string();
}

bool DataSet::Exists(const std::string& path, StorageType storage) {
    std::string resolved = Resolve(path, storage);
    std::error_code ec;
    // With an error code, a failing file query counts as false and does not throw.
    return !resolved.empty() && fs::is_regular_file(resolved, ec) &&
           fs::is_regular_file(DataSetArchive::DatabasePath(resolved), ec);
}

bool DataSet::Load(const std::string& path, StorageType storage) {
    if (content_) {
        error_ = "dataset " + path_ + " is already loaded";
        return false;
    }
    std::string resolved = Resolve(path, storage);
    if (resolved.empty()) {
        error_ = "packaged dataset path " + path + " must stay inside the resources folder";
        return false;
    }
    error_.clear();
    // Read into a local first, so a failed Load leaves the dataset empty and free to try again.
    auto content = DataSetArchive::Read(resolved, error_);
    if (!content) return false;
    content_ = std::move(content);
    path_ = resolved;
    return true;
}

std::vector<ImageTargetInfo> DataSet::Targets() const {
    std::vector<ImageTargetInfo> out;
    if (!content_) return out;
    for (const auto& t : content_->targets) out.push_back({t.name, t.width, t.height});
    return out;
}

bool DataSet::Contains(const std::string& targetName) const { return IndexOf(targetName).has_value(); }

std::optional<std::size_t> DataSet::IndexOf(const std::string& targetName) const {
    if (!content_) return std::nullopt;
    // Names are compared exactly, and the first match wins if a name occurs twice.
    for (std::size_t i = 0; i < content_->targets.size(); ++i)
        if (content_->targets[i].name == targetName) return i;
    return std::nullopt;
}

std::optional<Image> DataSet::PagePicture(const std::string& targetName) const {
    const auto index = IndexOf(targetName);
    if (!index) return std::nullopt;
    std::string error;
    cv::Mat picture = content_->PagePicture(*index, error);
    // An error is only logged here; an empty picture, with or without one, falls back to the
    // reference picture.
    if (!error.empty()) LogWarning("page picture of " + targetName + " cannot be read: " + error);
    return picture.empty() ? ReferenceImage(targetName) : FromMat(picture);
}

std::optional<Image> DataSet::ReferenceImage(const std::string& targetName) const {
    const auto index = IndexOf(targetName);
    if (!index) return std::nullopt;
    std::string error;
    cv::Mat gray = content_->ReferenceImage(*index, error);
    // There is nothing further to fall back to, so the caller gets no picture and the reason goes
    // to the log.
    if (gray.empty()) {
        LogWarning("reference picture of " + targetName + " cannot be read: " + error);
        return std::nullopt;
    }
    return FromMat(gray);
}

}  // namespace tracking
