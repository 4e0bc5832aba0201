#pragma once
// An open `.dat` archive from which entries are read on demand (thread-safe).
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

struct zip;

namespace tracking {

/// Read access to the entries of one dataset database.
class DatabaseFile {
public:
    /// Opens the archive; null and `error` set when it is not a readable zip archive.
    static std::shared_ptr<DatabaseFile> Open(const std::string& path, std::string& error);
    ~DatabaseFile();
    DatabaseFile(const DatabaseFile&) = delete;
    DatabaseFile& operator=(const DatabaseFile&) = delete;

    /// Reads one whole entry; false and `error` set when it is missing, too large or damaged.
    bool Read(const std::string& entry, std::vector<std::uint8_t>& out, std::string& error) const;

    /// The archive's path.
    const std::string& Path() const { return path_; }

private:
    DatabaseFile(zip* archive, std::string path) : zip_(archive), path_(std::move(path)) {}
    zip* zip_;
    std::string path_;
    mutable std::mutex mutex_;
};

}  // namespace tracking
