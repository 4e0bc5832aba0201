/*
 * Reads the entries of a zip archive through libzip, whose handle must not be used by two threads
 * at once. Open is the way to get an instance, since the constructor is private. Contains, Read,
 * EntryNames, Verify and Close each hold the one mutex from start to end, so Close cannot free the
 * handle in the middle of a read. After Close the handle is null, which the other methods test
 * first and answer with a failure or an empty result. Read and Verify share the loop that reads an
 * entry to its end.
 */
#include "platform/engine/assets/BundleArchive.h"

#include <zip.h>

#include <algorithm>
#include <filesystem>

namespace engine {

struct BundleArchive::Handle {
    zip_t* zip = nullptr;
};

namespace {

constexpr size_t kChunk = 1 << 16;
// A declared size is not trusted for the first allocation: a damaged directory
// could claim any size.
constexpr zip_uint64_t kMaxReserve = 64u << 20;

std::string OpenError(int code) {
    switch (code) {
        case ZIP_ER_NOENT: return "no such file";
        case ZIP_ER_NOZIP: return "not an archive (truncated or not a bundle)";
        case ZIP_ER_INCONS: return "the archive is damaged (its directory does not match its entries)";
        case ZIP_ER_READ: return "the file cannot be read";
        case ZIP_ER_OPEN: return "the file cannot be opened";
        default: {
            // The text from zip_error_strerror belongs to the error object, so it is copied into a
            // string before zip_error_fini frees it.
            zip_error_t error;
            zip_error_init_with_code(&error, code);
            std::string text = zip_error_strerror(&error);
            zip_error_fini(&error);
            return text;
        }
    }
}

// Reads one open entry to its end, handing each chunk to sink; "" or the fault.
template <class Sink>
std::string ReadEntry(zip_file_t* file, Sink sink) {
    std::vector<std::uint8_t> chunk(kChunk);
    while (true) {
        // Reading goes on until a call returns 0, because libzip compares the checksum only when
        // it meets the end of the data. An entry of 150,000 bytes takes at least three reads of up
        // to 65,536 bytes and then the one that returns 0.
        const zip_int64_t n = zip_fread(file, chunk.data(), chunk.size());
        if (n < 0) {
            // The error is stored in the open entry, so its text must be copied before zip_fclose
            // frees it.
            std::string fault = zip_error_strerror(zip_file_get_error(file));
            zip_fclose(file);
            return fault;
        }
        if (n == 0) break;
        sink(chunk.data(), static_cast<size_t>(n));
    }
    zip_fclose(file);
    return "";
}

}  // namespace

BundleArchive::BundleArchive(std::string path, std::unique_ptr<Handle> handle)
    : path_(std::move(path)), handle_(std::move(handle)) {}

BundleArchive::~BundleArchive() { Close(); }

Result<std::shared_ptr<BundleArchive>> BundleArchive::Open(const std::string& path) {
    using R = Result<std::shared_ptr<BundleArchive>>;
    std::error_code error;
    // With an error code the check returns false instead of throwing, so a path that cannot be
    // examined, like a folder, gives "no such file".
    if (path.empty() || !std::filesystem::is_regular_file(path, error)) return R::Fail("no such file");
    int code = 0;
    zip_t* zip = zip_open(path.c_str(), ZIP_RDONLY | ZIP_CHECKCONS, &code);
    if (!zip) return R::Fail(OpenError(code));
    // make_shared cannot reach the private constructor, so the object is made with new and handed
    // straight to the shared pointer.
    return R::Ok(std::shared_ptr<BundleArchive>(new BundleArchive(path, std::make_unique<Handle>(Handle{zip}))));
}

bool BundleArchive::Contains(const std::string& entry) const {
    std::lock_guard lock(mutex_);
    // A missing name gives -1, while 0 is the index of the first entry and counts as found.
    return handle_ && zip_name_locate(handle_->zip, entry.c_str(), 0) >= 0;
}

Result<std::vector<std::uint8_t>> BundleArchive::Read(const std::string& entry) const {
    using R = Result<std::vector<std::uint8_t>>;
    std::lock_guard lock(mutex_);
    if (!handle_) return R::Fail("the bundle is closed");
    zip_stat_t stat;
    if (zip_stat(handle_->zip, entry.c_str(), 0, &stat) != 0) return R::Fail("no entry \"" + entry + "\"");
    // Opening by the index that zip_stat found makes sure that the size and the data are those of
    // the same entry.
    zip_file_t* file = zip_fopen_index(handle_->zip, stat.index, 0);
    if (!file) return R::Fail("entry \"" + entry + "\": " + zip_error_strerror(zip_get_error(handle_->zip)));
    std::vector<std::uint8_t> bytes;
    // The cap limits only the reservation: an entry declared as 200 MiB reserves 64 MiB, and the
    // vector grows as the rest arrives.
    if (stat.valid & ZIP_STAT_SIZE) bytes.reserve(static_cast<size_t>(std::min(stat.size, kMaxReserve)));
    std::string fault = ReadEntry(file, [&](const std::uint8_t* data, size_t n) { bytes.insert(bytes.end(), data, data + n); });
    if (!fault.empty()) return R::Fail("entry \"" + entry + "\": " + fault);
    return R::Ok(std::move(bytes));
}

std::vector<std::string> BundleArchive::EntryNames() const {
    std::lock_guard lock(mutex_);
    std::vector<std::string> names;
    if (!handle_) return names;
    const zip_int64_t count = zip_get_num_entries(handle_->zip, 0);
    for (zip_int64_t i = 0; i < count; ++i)
        if (const char* name = zip_get_name(handle_->zip, static_cast<zip_uint64_t>(i), 0)) names.emplace_back(name);
    return names;
}

std::string BundleArchive::Verify() const {
    // The lock is held for the whole pass over the archive, so a Read or Contains from another
    // thread waits until it ends.
    std::lock_guard lock(mutex_);
    if (!handle_) return "the bundle is closed";
    const zip_int64_t count = zip_get_num_entries(handle_->zip, 0);
    for (zip_int64_t i = 0; i < count; ++i) {
        const char* name = zip_get_name(handle_->zip, static_cast<zip_uint64_t>(i), 0);
        zip_file_t* file = zip_fopen_index(handle_->zip, static_cast<zip_uint64_t>(i), 0);
        if (!file) return std::string("entry \"") + (name ? name : "?") + "\" cannot be read";
        std::string fault = ReadEntry(file, [](const std::uint8_t*, size_t) {});
        if (!fault.empty()) return std::string("entry \"") + (name ? name : "?") + "\": " + fault;
    }
    return "";
}

void BundleArchive::Close() {
    std::lock_guard lock(mutex_);
    // Makes a second call harmless, which the destructor needs when Close was called before it.
    if (!handle_) return;
    // zip_discard closes the archive and frees the handle without writing anything back.
    zip_discard(handle_->zip);
    handle_.reset();
}

}  // namespace engine
