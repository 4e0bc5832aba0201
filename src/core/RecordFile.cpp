/*
 * Reads and writes text records so that a damaged file is kept aside instead of being overwritten.
 * Read fetches the bytes through ReadText and hands them to the caller's parser, whose non-empty
 * answer names the problem and leads to SetAside. Making the new file is left to the caller,
 * through Write.
 */
#include "core/RecordFile.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>

#include <unistd.h>

#include "platform/engine/Log.h"

namespace {

std::string Capitalised(std::string_view what) {
    std::string text(what);
    if (!text.empty() && text[0] >= 'a' && text[0] <= 'z') text[0] = static_cast<char>(text[0] - 'a' + 'A');
    return text;
}

// The status tells the caller whether path is free again (SetAside) or still holds the damaged
// file (Unreadable).
RecordFileStatus SetAside(const std::string& path, std::string_view what, const std::string& problem) {
    const std::string corrupt = RecordFile::CorruptPath(path);
    std::error_code error;
    std::filesystem::rename(path, corrupt, error);
    if (error) {
        engine::LogWarning(Capitalised(what) + " " + path + " cannot be read (" + problem +
                           ") nor be moved aside (" + error.message() + "); it is left untouched");
        return RecordFileStatus::Unreadable;
    }
    engine::LogWarning(Capitalised(what) + " " + path + " cannot be read (" + problem + "); its bytes are kept as " +
                       corrupt + " and it is made anew");
    return RecordFileStatus::SetAside;
}

}  // namespace

engine::Result<std::string> RecordFile::ReadText(const std::string& path) {
    std::error_code error;
    // On some systems a folder opens as a stream and fails only when read, so it is ruled out
    // first.
    if (std::filesystem::is_directory(path, error)) return engine::Result<std::string>::Fail("it is a folder");
    std::ifstream in(path, std::ios::binary);
    if (!in) return engine::Result<std::string>::Fail("cannot open it");
    std::ostringstream text;
    // An empty file sets the fail bit on text, not on in, so it is returned as an empty string and
    // not as an error.
    text << in.rdbuf();
    if (in.bad()) return engine::Result<std::string>::Fail("cannot read it");
    return engine::Result<std::string>::Ok(text.str());
}

RecordFileStatus RecordFile::Read(const std::string& path, std::string_view what, const Parser& parse) {
    std::error_code error;
    // symlink_status looks at the link itself, so a link whose target is gone counts as present
    // and is set aside.
    if (!std::filesystem::exists(std::filesystem::symlink_status(path, error))) return RecordFileStatus::Missing;
    auto text = ReadText(path);
    if (!text) return SetAside(path, what, text.error());
    const std::string problem = parse(text.value());
    if (!problem.empty()) return SetAside(path, what, problem);
    return RecordFileStatus::Read;
}

bool RecordFile::Write(const std::string& path, const std::string& text, std::string_view what) {
    // The temporary file lies beside the target, so the rename stays within one folder and path
    // never holds a half-written record. The process id keeps two processes from sharing a name.
    const std::string temporary = path + ".writing-" + std::to_string(getpid());
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out << text;
        // Closing flushes the buffered text, so a full disk shows in good() before the old file is
        // replaced.
        out.close();
        if (out.good()) {
            std::error_code error;
            std::filesystem::rename(temporary, path, error);
            if (!error) return true;
        }
    }
    std::error_code ignored;
    std::filesystem::remove(temporary, ignored);
    engine::LogError("Cannot write " + std::string(what) + " " + path);
    return false;
}
