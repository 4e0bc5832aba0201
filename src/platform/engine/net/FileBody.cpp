#include "platform/engine/net/FileBody.h"

#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace engine {
namespace {

constexpr int suffixLength = 5;  // ".part"

std::string SystemError(const std::string& what, const std::filesystem::path& path) {
    return what + " " + path.string() + ": " + std::strerror(errno);
}

}  // namespace

FileBody::FileBody(std::filesystem::path target) : path(std::move(target)) {}

FileBody::~FileBody() { Discard(); }

bool FileBody::Begin(long status) {
    if (status != 200) return true;  // an error page is never written
    std::string pattern = path.string() + ".XXXXXX.part";
    fd = mkostemps(pattern.data(), suffixLength, O_CLOEXEC);
    if (fd < 0) {
        failure = SystemError("cannot create a file beside", path);
        return false;
    }
    temporary = pattern;
    return true;
}

bool FileBody::Write(const char* data, std::size_t size) {
    if (fd < 0) return true;
    while (size > 0) {
        ssize_t written = ::write(fd, data, size);
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) {
            failure = SystemError("cannot write", temporary);
            return false;
        }
        data += written;
        size -= static_cast<std::size_t>(written);
    }
    return true;
}

bool FileBody::End(bool complete, long status) {
    if (fd >= 0 && ::close(fd) != 0 && failure.empty()) failure = SystemError("cannot write", temporary);
    fd = -1;
    if (!complete || status != 200 || !failure.empty()) Discard();
    return failure.empty();
}

bool FileBody::Commit() {
    if (temporary.empty()) {
        if (failure.empty()) failure = "no body was received for " + path.string();
        return false;
    }
    std::error_code error;
    std::filesystem::rename(temporary, path, error);
    if (error) {
        failure = "cannot move the download to " + path.string() + ": " + error.message();
        Discard();
        return false;
    }
    temporary.clear();
    return true;
}

void FileBody::Discard() {
    CloseTemporary();
    if (temporary.empty()) return;
    std::error_code ignored;
    std::filesystem::remove(temporary, ignored);
    temporary.clear();
}

void FileBody::CloseTemporary() {
    if (fd >= 0) ::close(fd);
    fd = -1;
}

}  // namespace engine
