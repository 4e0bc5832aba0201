#pragma once
// A target dataset: a `.xml`/`.dat` pair loaded into memory.
#include "platform/tracking/Image.h"
#include "platform/tracking/ImageTargetInfo.h"
#include "platform/tracking/StorageType.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace tracking {

struct DataSetContent;

/// One dataset. Created empty, loaded from a path, then activated on an ImageTracker.
class DataSet {
public:
    /// True when both the `.xml` at `path` and its `.dat` companion exist.
    static bool Exists(const std::string& path, StorageType storage);

    /// Sets the folder that Packaged paths are relative to (the app's resources).
    static void SetPackagedRoot(const std::string& folder);

    /// The folder that Packaged paths are relative to.
    static std::string PackagedRoot();

    /// Resolves a path for a storage type; empty when a Packaged path would leave the
    /// resources folder (absolute, or with a ".." part).
    static std::string Resolve(const std::string& path, StorageType storage);

    /// Loads the pair at `path`; false (and LastError() set) when a file is missing,
    /// truncated, garbage or of a newer format. A loaded dataset cannot be loaded again.
    bool Load(const std::string& path, StorageType storage);

    /// True once Load succeeded.
    bool IsLoaded() const { return content_ != nullptr; }

    /// Why the last Load failed.
    const std::string& LastError() const { return error_; }

    /// The resolved `.xml` path it was loaded from.
    const std::string& Path() const { return path_; }

    /// The image targets in the order of the description.
    std::vector<ImageTargetInfo> Targets() const;

    /// True when the dataset has a target of exactly this name.
    bool Contains(const std::string& targetName) const;

    /// The target's reference picture (grey), read from the `.dat` file on demand.
    std::optional<Image> ReferenceImage(const std::string& targetName) const;

    /// The target's page picture for showing the page: the colour one the dataset stores
    /// when it was built with page pictures, else the reference picture.
    std::optional<Image> PagePicture(const std::string& targetName) const;

    /// The loaded contents, shared with the tracker's worker (null until loaded).
    std::shared_ptr<const DataSetContent> Content() const { return content_; }

private:
    std::optional<std::size_t> IndexOf(const std::string& targetName) const;

    std::shared_ptr<const DataSetContent> content_;
    std::string path_;
    std::string error_;
};

}  // namespace tracking
