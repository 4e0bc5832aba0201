/*
 * Opens a zip archive read-only and hands out whole entries by name. One libzip handle lives as
 * long as the object, and a mutex lets several threads share it by running their reads one after
 * another.
 */
#include "platform/tracking/DatabaseFile.h"

#include <zip.h>

namespace tracking {
namespace {

// Checked against the size the archive states before any memory is reserved, so a damaged size
// field cannot cause a huge allocation.
constexpr zip_uint64_t kMaxEntrySize = 256u << 20;

}  // namespace

std::shared_ptr<DatabaseFile> DatabaseFile::Open(const std::string& path, std::string& error) {
    int code = 0;
    zip_t* archive = zip_open(path.c_str(), ZIP_RDONLY | ZIP_CHECKCONS, &code);
    if (!archive) {
        zip_error_t ze;
        zip_error_init_with_code(&ze, code);
        error = path + " is not a readable dataset database (" + zip_error_strerror(&ze) + ")";
        zip_error_fini(&ze);
        return nullptr;
    }
    // The constructor is private, so make_shared cannot reach it. From here on the object owns the
    // handle.
    return std::shared_ptr<DatabaseFile>(new DatabaseFile(archive, path));
}

// Nothing is ever changed in the archive, so the handle is dropped without writing.
DatabaseFile::~DatabaseFile() { zip_discard(zip_); }

bool DatabaseFile::Read(const std::string& entry, std::vector<std::uint8_t>& out, std::string& error) const {
    std::lock_guard lock(mutex_);
    zip_stat_t st;
    zip_stat_init(&st);
    if (zip_stat(zip_, entry.c_str(), 0, &st) != 0 || !(st.valid & ZIP_STAT_SIZE)) {
        error = "entry " + entry + " is missing";
        return false;
    }
    if (st.size > kMaxEntrySize) {
        error = "entry " + entry + " is too large";
        return false;
    }
    zip_file_t* file = zip_fopen_index(zip_, st.index, 0);
    if (!file) {
        error = "entry " + entry + " cannot be opened: " + zip_strerror(zip_);
        return false;
    }
    out.resize(st.size);
    // An empty entry skips this read and still passes the end-of-data test below.
    zip_int64_t got = out.empty() ? 0 : zip_fread(file, out.data(), out.size());
    std::uint8_t extra;
    // Reading to the end makes libzip check the entry's CRC.
    bool whole = got == static_cast<zip_int64_t>(out.size()) && zip_fread(file, &extra, 1) == 0;
    // The text belongs to the open entry, so it is copied before zip_fclose.
    std::string why = zip_file_strerror(file);
    zip_fclose(file);
    if (!whole) {
        error = "entry " + entry + " is damaged (" + why + ")";
        return false;
    }
    return true;
}

}  // namespace tracking
