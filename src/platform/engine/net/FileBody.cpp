/*
 * Streams a response into a file beside the target and renames it once whole. Prepare tries to
 * open and lock the shared partial file; when it cannot, Begin creates a temporary one, and
 * `resumable` records which of the two is in use. Begin then settles whether bytes are appended or
 * the file starts over, Write appends and keeps `size` in step, and End decides whether the file
 * waits for Commit, is kept or is removed.
 */
#include "platform/engine/net/FileBody.h"

#include <fcntl.h>
#include <stdlib.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>

namespace engine {
namespace {

constexpr const char* partialSuffix = ".part";
constexpr const char* validatorSuffix = ".validator";
// mkostemps counts back this many characters from the end to find the X's, so it must equal the
// length of partialSuffix.
constexpr int temporarySuffixLength = 5;  // ".part"

std::string SystemError(const std::string& what, const std::filesystem::path& path) {
    return what + " " + path.string() + ": " + std::strerror(errno);
}

std::filesystem::path ValidatorPathOf(const std::filesystem::path& partial) {
    return partial.string() + validatorSuffix;
}

// A missing file reads as an empty string, which Prepare takes as nothing to resume.
std::string ReadValidator(const std::filesystem::path& partial) {
    std::ifstream in(ValidatorPathOf(partial), std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The error_code overload does not throw on a failed removal, which matters because the destructor
// gets here through Discard.
void Remove(const std::filesystem::path& file) {
    std::error_code ignored;
    std::filesystem::remove(file, ignored);
}

}  // namespace

FileBody::FileBody(std::filesystem::path target) : path(std::move(target)) {}

FileBody::~FileBody() {
    if (complete || !KeptForResuming()) Discard();  // a complete body nobody took is not resumed
    Close();
}

std::filesystem::path FileBody::PartialPathOf(const std::filesystem::path& path) {
    return path.string() + partialSuffix;
}

void FileBody::RemovePartialOf(const std::filesystem::path& target) {
    const std::filesystem::path partial = PartialPathOf(target);
    Remove(partial);
    Remove(ValidatorPathOf(partial));
}

std::optional<ResumePoint> FileBody::Prepare() {
    const std::filesystem::path shared = PartialPathOf(path);
    // Opened without O_TRUNC, so bytes kept from an earlier attempt survive until Begin knows
    // whether the server continues them.
    fd = ::open(shared.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) return std::nullopt;  // Begin reports why the folder cannot be written
    struct stat info {};
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0 || ::fstat(fd, &info) != 0) {
        Close();  // another request writes it: this one gets a temporary file of its own
        return std::nullopt;
    }
    partial = shared;
    // Set even when nothing can be resumed yet: the locked file is still the one written, so this
    // attempt can be continued later.
    resumable = true;
    size = static_cast<std::uint64_t>(info.st_size);
    validator = size > 0 ? ReadValidator(partial) : "";
    if (validator.empty()) return std::nullopt;
    return ResumePoint{size, validator};
}

bool FileBody::Begin(const ResponseHead& head) {
    if (head.status != 200) return true;  // an error page is never written
    if (!resumable && !OpenTemporary()) return false;
    // With 4096 bytes kept, the answer must start at 4096: 4000 would repeat bytes and 5000 would
    // leave a gap. A temporary file holds nothing to continue, so it refuses any range.
    if (head.rangeStart && (!resumable || *head.rangeStart != size)) {
        failure = "the server resumed " + path.string() + " at byte " + std::to_string(*head.rangeStart) +
                  " instead of " + std::to_string(size);
        return false;
    }
    if (!head.rangeStart && !StartOver()) return false;
    // The descriptor was opened at offset 0, so without this seek a resumed answer would overwrite
    // the kept bytes.
    if (::lseek(fd, 0, SEEK_END) < 0) {
        failure = SystemError("cannot write", partial);
        return false;
    }
    // A resumed answer that names no validator keeps the one already known; a full answer without
    // one clears it, since the old one described other bytes.
    if (!head.validator.empty() || !head.rangeStart) validator = head.validator;
    // Saved before the first body byte, so even a process killed during the transfer leaves a
    // partial that can be resumed.
    SaveValidator();
    writing = true;
    return true;
}

bool FileBody::Write(const char* data, std::size_t length) {
    if (!writing) return true;
    // write may take only part of a piece: if 10000 of 16384 bytes go through, the next round
    // offers the remaining 6384.
    while (length > 0) {
        ssize_t written = ::write(fd, data, length);
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) {
            failure = SystemError("cannot write", partial);
            return false;
        }
        data += written;
        length -= static_cast<std::size_t>(written);
        size += static_cast<std::uint64_t>(written);
    }
    return true;
}

bool FileBody::End(bool finished, long status) {
    // The partial file stays open, and so locked, until it is moved, removed or let go.
    complete = finished && status == 200 && failure.empty() && writing;
    writing = false;
    // An error page leaves the partial as it was, except "range not satisfiable":
    // the server cannot continue it.
    if (!complete && (status == 416 || !failure.empty() || !KeptForResuming())) Discard();
    return failure.empty();
}

bool FileBody::Commit() {
    if (!complete) {
        if (failure.empty()) failure = "no body was received for " + path.string();
        return false;
    }
    // Some file systems report a failed write only at close, so this is checked before the rename
    // lets the file replace the target.
    if (::close(fd) != 0) {
        fd = -1;
        failure = SystemError("cannot write", partial);
        Discard();
        return false;
    }
    fd = -1;
    std::error_code error;
    std::filesystem::rename(partial, path, error);
    if (error) {
        failure = "cannot move the download to " + path.string() + ": " + error.message();
        Discard();
        return false;
    }
    if (resumable) Remove(ValidatorPathOf(partial));
    // An empty name tells Discard and the destructor that no file is left to remove.
    partial.clear();
    complete = false;
    return true;
}

void FileBody::Discard() {
    Close();
    if (partial.empty()) return;
    Remove(partial);
    if (resumable) Remove(ValidatorPathOf(partial));
    partial.clear();
    complete = false;
    size = 0;
}

bool FileBody::OpenTemporary() {
    std::string pattern = path.string() + ".XXXXXX" + partialSuffix;
    fd = mkostemps(pattern.data(), temporarySuffixLength, O_CLOEXEC);
    if (fd < 0) {
        failure = SystemError("cannot create a file beside", path);
        return false;
    }
    partial = pattern;
    return true;
}

bool FileBody::StartOver() {
    size = 0;
    if (resumable) Remove(ValidatorPathOf(partial));  // never the old validator on new bytes
    if (::ftruncate(fd, 0) == 0) return true;
    failure = SystemError("cannot write", partial);
    return false;
}

void FileBody::SaveValidator() {
    if (!resumable) return;
    const std::filesystem::path file = ValidatorPathOf(partial);
    if (validator.empty()) return Remove(file);
    std::ofstream(file, std::ios::binary | std::ios::trunc) << validator;
}

bool FileBody::KeptForResuming() const { return resumable && size > 0 && !validator.empty(); }

// Closing also gives up the lock taken in Prepare; the -1 makes a repeated call harmless.
void FileBody::Close() {
    if (fd >= 0) ::close(fd);
    fd = -1;
}

}  // namespace engine
