#pragma once
// A response body streamed to disk, which only ever shows up at its path complete.
#include <cstdint>
#include <filesystem>
#include <string>

#include "platform/engine/net/ResponseBody.h"

namespace engine {

/// Writes a 200 body as it arrives into the partial file PATH.part beside the
/// target path (never holding it in memory). Commit() renames it into place, so
/// the path never holds a partial body, and a file already there stays untouched
/// until a complete body replaces it.
///
/// A transfer cut short (network error, time-out, dropped request) keeps the
/// partial file, with the server's validator in PATH.part.validator, so the next
/// request for the path asks only for the rest (Range with If-Range); an answer
/// of 200 instead starts the file over. A partial without a validator, a failed
/// write, a 416 answer, Abort and Discard remove it. PATH.part stays locked
/// while its body object lives; when another request holds it, the body goes to
/// a temporary file of its own that is not resumed.
class FileBody : public ResponseBody {
public:
    /// The body will go to `path`.
    explicit FileBody(std::filesystem::path path);

    /// Closes the partial file; removes it unless it is kept for resuming.
    ~FileBody() override;

    FileBody(const FileBody&) = delete;
    FileBody& operator=(const FileBody&) = delete;

    std::optional<ResumePoint> Prepare() override;
    bool Begin(const ResponseHead& head) override;
    bool Write(const char* data, std::size_t size) override;
    bool End(bool complete, long status) override;

    /// Main thread, after a complete 200 transfer: moves the body to the path.
    /// False (Failure() tells why) when there was nothing to move or it failed.
    bool Commit();

    /// Removes the partial file and its validator, if any.
    void Discard();

    /// The target path.
    const std::filesystem::path& Path() const { return path; }

    /// Where the partial body of `path` is kept between attempts.
    static std::filesystem::path PartialPathOf(const std::filesystem::path& path);

    /// Removes the partial body of `path` kept between attempts, if any.
    static void RemovePartialOf(const std::filesystem::path& path);

private:
    bool OpenTemporary();
    bool StartOver();
    void SaveValidator();
    bool KeptForResuming() const;
    void Close();

    std::filesystem::path path;
    std::filesystem::path partial;  // the file being written; empty when there is none
    bool resumable = false;         // `partial` is PATH.part, kept between attempts
    bool writing = false;           // Begin accepted a 200 body
    bool complete = false;          // End saw a complete 200 body
    std::uint64_t size = 0;         // bytes in `partial`
    std::string validator;          // the server's validator of those bytes
    int fd = -1;
};

}  // namespace engine
