#pragma once
// The archive file of an asset bundle, read with libzip. Safe to share between
// the main thread and the asset worker: every read takes the archive's lock.
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/engine/Result.h"

namespace engine {

class BundleArchive {
public:
    ~BundleArchive();
    BundleArchive(const BundleArchive&) = delete;
    BundleArchive& operator=(const BundleArchive&) = delete;

    /// Opens an archive file, checking its directory against its entries; the
    /// error names the reason (missing, not an archive, truncated, damaged).
    static Result<std::shared_ptr<BundleArchive>> Open(const std::string& path);

    const std::string& path() const { return path_; }
    bool Contains(const std::string& entry) const;
    /// The names of every entry, in archive order.
    std::vector<std::string> EntryNames() const;
    /// The bytes of an entry, their checksum verified.
    Result<std::vector<std::uint8_t>> Read(const std::string& entry) const;
    /// Reads every entry through once to verify its checksum: "" or the first fault.
    std::string Verify() const;
    /// Closes the file; later reads fail.
    void Close();

private:
    struct Handle;
    BundleArchive(std::string path, std::unique_ptr<Handle> handle);
    std::string path_;
    mutable std::mutex mutex_;
    std::unique_ptr<Handle> handle_;
};

}  // namespace engine
