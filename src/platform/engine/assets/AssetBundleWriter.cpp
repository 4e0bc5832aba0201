/*
 * Gathers scenes, assets and loose files, then writes them as one zip archive with libzip. The Add
 * methods append to entries_, and those for scenes and assets also list the item in index_; loose
 * files stay out of the index. Write validates everything before it opens the output, adds the
 * index first and then the entries in the order they were added. Sources are read only when
 * zip_close runs, so the data must live until then.
 */
#include "platform/engine/assets/AssetBundleWriter.h"

#include <zip.h>

#include <set>
#include <sys/stat.h>

namespace engine {
namespace {

// 2020-01-01 00:00 UTC: every entry gets this time so the bytes do not depend
// on when or from which files the bundle was made.
constexpr time_t kEntryTime = 1577836800;

// Decides by the ending, case-sensitively: "scenes/Page1.json" is deflated, "a.png" is stored as
// it is. A path that is nothing but the extension does not count.
bool Compressible(const std::string& path) {
    for (const char* ext : {".json", ".gltf", ".txt", ".xml"})
        if (path.size() > std::string(ext).size() && path.ends_with(ext)) return true;
    return false;
}

std::string ZipFault(zip_t* zip) { return zip_error_strerror(zip_get_error(zip)); }

}  // namespace

AssetBundleWriter::AssetBundleWriter(std::string bundleName) {
    index_.format = BundleIndex::kFormat;
    index_.version = BundleIndex::kVersion;
    index_.name = std::move(bundleName);
}

void AssetBundleWriter::AddScene(std::string path, std::string document) {
    index_.scenes.push_back(path);
    entries_.push_back({std::move(path), std::move(document), {}});
}

void AssetBundleWriter::AddSceneFile(std::string path, std::filesystem::path source) {
    index_.scenes.push_back(path);
    entries_.push_back({std::move(path), {}, std::move(source)});
}

void AssetBundleWriter::AddAsset(BundleAssetEntry entry, std::string bytes) {
    // Copies the path before the next line moves the entry away.
    entries_.push_back({entry.path, std::move(bytes), {}});
    index_.assets.push_back(std::move(entry));
}

void AssetBundleWriter::AddAssetFile(BundleAssetEntry entry, std::filesystem::path source) {
    entries_.push_back({entry.path, {}, std::move(source)});
    index_.assets.push_back(std::move(entry));
}

void AssetBundleWriter::AddFile(std::string path, std::filesystem::path source) {
    entries_.push_back({std::move(path), {}, std::move(source)});
}

void AssetBundleWriter::AddFileBytes(std::string path, std::string bytes) {
    entries_.push_back({std::move(path), std::move(bytes), {}});
}

std::string AssetBundleWriter::Write(const std::filesystem::path& out) const {
    if (std::string fault = index_.Check(); !fault.empty()) return fault;
    // Starts with the index's own name, so an entry that takes that path is refused as used twice.
    std::set<std::string> paths{BundleIndex::kFileName};
    for (const Entry& e : entries_) {
        if (!BundleIndex::IsSafePath(e.path)) return "unsafe path \"" + e.path + "\"";
        if (!paths.insert(e.path).second) return "the path \"" + e.path + "\" is used twice";
        std::error_code error;
        // The error_code overload reports a missing file as false instead of throwing.
        if (!e.source.empty() && !std::filesystem::is_regular_file(e.source, error))
            return "cannot read " + e.source.string();
    }
    int code = 0;
    zip_t* zip = zip_open(out.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &code);
    if (!zip) {
        zip_error_t error;
        // There is no archive to ask for its error yet, so the text is made from the code zip_open
        // returned.
        zip_error_init_with_code(&error, code);
        std::string fault = "cannot write " + out.string() + ": " + zip_error_strerror(&error);
        zip_error_fini(&error);
        return fault;
    }
    // libzip does not copy this buffer, so the string must outlive zip_close; the same holds for
    // the bytes in entries_.
    const std::string indexText = index_.Write();
    auto add = [&](const std::string& path, const std::string* bytes, const std::filesystem::path* file) -> std::string {
        zip_source_t* source = bytes ? zip_source_buffer(zip, bytes->data(), bytes->size(), 0)
                                     : zip_source_file(zip, file->c_str(), 0, -1);
        if (!source) return path + ": " + ZipFault(zip);
        const zip_int64_t i = zip_file_add(zip, path.c_str(), source, ZIP_FL_ENC_UTF_8);
        if (i < 0) {
            // The archive owns the source only once zip_file_add succeeds; until then it must be
            // freed here.
            zip_source_free(source);
            return path + ": " + ZipFault(zip);
        }
        const auto index = static_cast<zip_uint64_t>(i);
        zip_set_file_compression(zip, index, Compressible(path) ? ZIP_CM_DEFLATE : ZIP_CM_STORE, 0);
        zip_file_set_mtime(zip, index, kEntryTime, 0);
        // Unix file modes sit in the upper 16 bits: S_IFREG | 0644 is 0x81A4, shifted to
        // 0x81A40000. A fixed mode keeps the source file's permissions out of the bytes.
        zip_file_set_external_attributes(zip, index, 0, ZIP_OPSYS_UNIX, (S_IFREG | 0644u) << 16);
        return "";
    };
    std::string fault = add(BundleIndex::kFileName, &indexText, nullptr);
    for (size_t i = 0; fault.empty() && i < entries_.size(); ++i) {
        const Entry& e = entries_[i];
        fault = e.source.empty() ? add(e.path, &e.bytes, nullptr) : add(e.path, nullptr, &e.source);
    }
    // On failure zip_close leaves the archive open, so its error is read first and zip_discard
    // then frees it without writing.
    if (fault.empty() && zip_close(zip) == 0) return "";
    if (fault.empty()) fault = ZipFault(zip);
    zip_discard(zip);
    return "cannot write " + out.string() + ": " + fault;
}

}  // namespace engine
