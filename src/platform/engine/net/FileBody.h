#pragma once
// A response body streamed to disk, which only ever shows up at its path complete.
#include <filesystem>

#include "platform/engine/net/ResponseBody.h"

namespace engine {

/// Writes a 200 body as it arrives into a temporary file beside the target path
/// (never holding it in memory). Commit() renames it into place; any other end
/// (another status, a transport error, an abort, Discard) removes it, so the path
/// never holds a partial body. A file already at the path stays untouched until a
/// complete body replaces it.
class FileBody : public ResponseBody {
public:
    /// The body will go to `path`.
    explicit FileBody(std::filesystem::path path);

    /// Removes a temporary file that was never committed.
    ~FileBody() override;

    FileBody(const FileBody&) = delete;
    FileBody& operator=(const FileBody&) = delete;

    bool Begin(long status) override;
    bool Write(const char* data, std::size_t size) override;
    bool End(bool complete, long status) override;

    /// Main thread, after a complete 200 transfer: moves the body to the path.
    /// False (Failure() tells why) when there was nothing to move or it failed.
    bool Commit();

    /// Removes the temporary file, if any.
    void Discard();

    /// The target path.
    const std::filesystem::path& Path() const { return path; }

private:
    void CloseTemporary();

    std::filesystem::path path;
    std::filesystem::path temporary;  // empty when there is none
    int fd = -1;
};

}  // namespace engine
