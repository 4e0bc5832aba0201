/*
 * Reads a finished server folder back from disk and collects mismatches in one VerifyReport
 * instead of stopping at the first. In each platform folder the catalogue comes before the
 * manifests, because its book ids are needed to check which books a bundle names. Bundle names
 * from the manifests of all platform folders gather in one shared set, and the target table is
 * checked against it last. Faults make the report fail, while warnings leave it ok.
 */
#include "content/ServerFolderVerify.h"

#include <algorithm>
#include <fstream>
#include <set>
#include <sstream>

#include <nlohmann/json.hpp>

#include "content/ContentHashes.h"
#include "content/FileFacts.h"
#include "content/ServerFolderBuild.h"
#include "content/ContentLayout.h"
#include "core/Constant.h"
#include "core/records/PagelumeTrackableList.h"
#include "core/records/PagelumeUpdateRootObject.h"
#include "core/records/PublicationListData.h"
#include "platform/engine/JsonRecord.h"
#include "platform/engine/assets/BundleFile.h"

namespace tools {
namespace {

namespace fs = std::filesystem;

// Returns nothing only when the file cannot be opened. An empty file gives an empty string, which
// then fails later as JSON.
std::optional<std::string> ReadText(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// A file that cannot be read and one that does not parse as the record each add their own fault
// here, so callers just return on an empty result.
template <class T>
std::optional<T> ReadRecordFile(const fs::path& file, VerifyReport& report) {
    auto text = ReadText(file);
    if (!text) {
        report.faults.push_back(file.string() + ": missing or unreadable");
        return std::nullopt;
    }
    auto record = engine::ReadRecord<T>(*text, file.string());
    if (!record) {
        report.faults.push_back(record.error());
        return std::nullopt;
    }
    return std::move(record.value());
}

// A manifest is recognised by its content because its file name is a setting. Parsing is told not
// to throw, so a missing or broken file gives a value that is no object and counts as no manifest;
// it then shows up as "no content manifest" if the folder has no other.
bool IsManifest(const fs::path& file) {
    if (file.extension() != ".json" || file.filename() == "bookList.json") return false;
    const engine::Json json = engine::Json::parse(ReadText(file).value_or(""), nullptr, false);
    return json.is_object() && json.contains("assetbundles");
}

// Checks one name that becomes a device path.
bool CheckName(const std::string& name, const std::string& where, VerifyReport& report) {
    // Callers use the result as a gate: a name that fails is not joined to a folder to look for a
    // file.
    if (ContentLayout::IsSingleFileNamePart(name)) return true;
    report.faults.push_back(where + ": \"" + name + "\" is not a single file-name part");
    return false;
}

// Every JSON document inside a bundle reads.
void CheckBundleDocuments(const engine::BundleFile& bundle, const std::string& where, VerifyReport& report) {
    // Scenes are checked whatever their extension, other assets only when their path ends in
    // ".json".
    std::vector<std::string> documents = bundle.index.scenes;
    for (const auto& asset : bundle.index.assets)
        if (asset.path.ends_with(".json")) documents.push_back(asset.path);
    for (const std::string& path : documents) {
        auto bytes = bundle.archive->Read(path);
        // The order of the test matters: the bytes may be touched only once the read has
        // succeeded.
        if (!bytes || engine::Json::parse(bytes.value().begin(), bytes.value().end(), nullptr, false).is_discarded())
            report.faults.push_back(where + ": \"" + path + "\" is not a readable JSON document");
    }
}

void CheckBundleFile(const fs::path& folder, const AssetBundleData& entry, const std::string& where, VerifyReport& report) {
    const fs::path file = folder / entry.file;
    std::error_code error;
    // The remaining checks need the file, so a missing one ends here with a single fault. A wrong
    // hash or size does not stop the later checks.
    if (!fs::is_regular_file(file, error)) {
        report.faults.push_back(where + ": the file " + file.string() + " is missing");
        return;
    }
    if (Sha256OfFile(file).value_or("") != entry.hash) report.faults.push_back(where + ": the hash does not match the file");
    // Sizes are compared as text, so the format counts as well: for a file of 1572864 bytes "1.50"
    // matches and "1.5" is a fault.
    if (MegabytesText(fs::file_size(file, error)) != entry.size)
        report.faults.push_back(where + ": the size \"" + entry.size + "\" does not match the file (" +
                                MegabytesText(fs::file_size(file, error)) + ")");
    auto bundle = engine::BundleFile::Open(file.string());
    if (!bundle) {
        report.faults.push_back(where + ": the bundle does not open: " + bundle.error());
        return;
    }
    // The name stored inside the bundle must equal its file name, as the build writes it.
    if (bundle.value().index.name != entry.file)
        report.faults.push_back(where + ": the bundle is named '" + bundle.value().index.name + "', not as its file");
    CheckBundleDocuments(bundle.value(), where, report);
}

void CheckManifest(const fs::path& file, const std::set<std::string>& bookIds, std::set<std::string>& bundleNames,
                   VerifyReport& report) {
    auto manifest = ReadRecordFile<PagelumeUpdateRootObject>(file, report);
    if (!manifest) return;
    const auto& entries = manifest->assetbundles;
    std::set<std::string> files, names;
    // File names are collected in a pass of their own so that an entry may depend on a bundle
    // listed after it.
    for (const auto& entry : entries) files.insert(entry.file);
    for (const auto& entry : entries) {
        const std::string where = file.string() + ": bundle '" + entry.name + "'";
        if (!names.insert(entry.name).second) report.faults.push_back(where + ": the name is used twice");
        // The name is recorded even when the bundle has faults, so that the target table does not
        // report it again as unlisted.
        bundleNames.insert(entry.name);
        if (CheckName(entry.file, where, report)) CheckBundleFile(file.parent_path(), entry, where, report);
        // Dependencies are matched against file names, not entry names, and a bundle that depends
        // on itself is a fault.
        for (const auto& dependency : entry.dependencies)
            if (CheckName(dependency, where + ": dependency", report) && (!files.count(dependency) || dependency == entry.file))
                report.faults.push_back(where + ": the dependency \"" + dependency + "\" is no other bundle of the manifest");
        // An unknown book is only a warning, unlike an unresolved dependency. If the catalogue
        // could not be read, the id set is empty and each well-formed book name here gives this
        // warning.
        for (const auto& book : entry.dependees)
            if (CheckName(book, where + ": dependee", report) && !bookIds.count(book))
                report.warnings.push_back(where + ": the book \"" + book + "\" is not in bookList.json");
    }
    // Recomputed from the entries as listed, not from the files, so it shows an edited list even
    // when each file matches its own entry.
    if (manifest->assetBundleListHash != BundleListHash(entries))
        report.faults.push_back(file.string() + ": assetBundleListHash does not match the entries");
    if (manifest->count != static_cast<std::int32_t>(entries.size()))
        report.warnings.push_back(file.string() + ": count is not the number of bundles");
    report.bundles += entries.size();
}

std::set<std::string> CheckCatalogue(const fs::path& folder, const fs::path& out, VerifyReport& report) {
    std::set<std::string> ids;
    auto catalogue = ReadRecordFile<PublicationListData>(folder / "bookList.json", report);
    if (!catalogue) return ids;
    for (const PublicationInfo& book : catalogue->publicationList) {
        const std::string where = (folder / "bookList.json").string() + ": book '" + book.id + "'";
        // The id enters the set before its form is checked, so a repeated bad id is reported as
        // repeated too.
        if (!ids.insert(book.id).second) report.faults.push_back(where + ": the id is used twice");
        // A bad id is not used to build the paths below.
        if (!CheckName(book.id, where, report)) continue;
        // Both dataset files are required in this platform folder. The cover is looked up in the
        // folder shared by all platforms, and its absence is only a warning.
        for (const char* extension : {".xml", ".dat"})
            if (!fs::is_regular_file(folder / (book.id + extension)))
                report.faults.push_back(where + ": the dataset file " + book.id + extension + " is missing");
        if (!fs::is_regular_file(out / Constant::CoverPhotoFolderName / (book.id + ".png")))
            report.warnings.push_back(where + ": no cover photo");
    }
    report.books += catalogue->publicationList.size();
    return ids;
}

void CheckPlatformFolder(const fs::path& folder, const fs::path& out, std::set<std::string>& bundleNames, VerifyReport& report) {
    const std::set<std::string> ids = CheckCatalogue(folder, out, report);
    size_t manifests = 0;
    std::error_code error;
    // The error code keeps iteration from throwing. A folder that cannot be listed ends the loop
    // at once and is reported below as having no manifest.
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error))
        if (it->is_regular_file(error) && IsManifest(it->path())) {
            ++manifests;
            CheckManifest(it->path(), ids, bundleNames, report);
        }
    if (manifests == 0) report.faults.push_back(folder.string() + ": no content manifest");
}

void CheckTrackables(const fs::path& out, const std::set<std::string>& bundleNames, VerifyReport& report) {
    const fs::path file = out / kTrackablesFile;
    // The table is optional: a server folder without one passes.
    if (!fs::exists(file)) return;
    auto table = ReadRecordFile<PagelumeTrackableList>(file, report);
    if (!table) return;
    for (const PagelumeTrackable& target : table->list) {
        // An upper-case copy is compared with the name: "Page1" differs from "PAGE1" and gets the
        // warning.
        std::string upper = target.trackableName;
        std::transform(upper.begin(), upper.end(), upper.begin(), [](unsigned char c) { return std::toupper(c); });
        if (upper != target.trackableName)
            report.warnings.push_back(file.string() + ": '" + target.trackableName + "' is not in upper case and is never found");
        // It is enough that one manifest in one platform folder lists the bundle.
        if (!bundleNames.count(target.assetBundleName))
            report.faults.push_back(file.string() + ": '" + target.trackableName + "' shows the bundle '" + target.assetBundleName +
                                    "', which no manifest lists");
    }
}

}  // namespace

VerifyReport VerifyServerFolder(const fs::path& out) {
    VerifyReport report;
    std::error_code error;
    if (!fs::is_directory(out, error)) {
        report.faults.push_back(out.string() + ": not a folder");
        return report;
    }
    std::set<std::string> bundleNames;
    std::vector<fs::path> folders;
    for (fs::directory_iterator it(out, error), end; !error && it != end; it.increment(error)) {
        const std::string name = it->path().filename().string();
        // The cover folder and names starting with a dot are skipped; any other folder is taken as
        // a platform folder and must hold a catalogue and a manifest.
        if (it->is_directory(error) && name != Constant::CoverPhotoFolderName && !name.starts_with(".")) folders.push_back(it->path());
    }
    // Directory order is unspecified, so sorting keeps the order of platform folders in the report
    // the same from run to run.
    std::sort(folders.begin(), folders.end());
    for (const fs::path& folder : folders) CheckPlatformFolder(folder, out, bundleNames, report);
    if (folders.empty()) report.faults.push_back(out.string() + ": no platform folder");
    report.platformFolders = folders.size();
    // Has to come after the platform folders, which fill bundleNames.
    CheckTrackables(out, bundleNames, report);
    return report;
}

}  // namespace tools
