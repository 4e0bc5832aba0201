/*
 * Turns a content source tree into a server folder in three stages: read and plan, write into a
 * staging folder beside the target, then rename that folder into place. The faults gathered in the
 * shared BuildOutcome steer the flow: the first stage collects them from reading, planning and the
 * target check before it stops, and writing has checkpoints of its own. Only the first platform
 * folder is generated, and the others are recursive copies of it. The manifest is computed from
 * files already on disk, so bundles and datasets have to be written before it.
 */
#include "content/ServerFolderBuild.h"

#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <ctime>
#include <fstream>

#include "content/BundlePlan.h"
#include "content/ContentHashes.h"
#include "content/DatasetStep.h"
#include "content/FileFacts.h"
#include "core/Constant.h"
#include "core/records/PagelumeTrackableList.h"
#include "core/records/PagelumeUpdateRootObject.h"
#include "core/records/PublicationListData.h"
#include "platform/engine/JsonRecord.h"

namespace tools {
namespace {

namespace fs = std::filesystem;

// The stream is closed before it is tested because buffered bytes may reach the disk only then; a
// test right after the output could miss a full disk. A file that could not be opened fails the
// same test, since the stream stays in its failed state.
bool WriteText(const fs::path& file, const std::string& text, BuildOutcome& outcome) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << text;
    out.close();
    if (!out) outcome.faults.push_back("cannot write " + file.string());
    return static_cast<bool>(out);
}

// The text takes 20 characters and a terminator for a four-digit year, which fits the 32-byte
// buffer. gmtime_r fills the local struct instead of a shared static one.
std::string UtcNow() {
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &utc);
    return text;
}

// Works byte by byte. The lambda takes an unsigned char because toupper is undefined for negative
// values, which a plain char can hold for bytes above 127.
std::string Upper(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::toupper(c); });
    return text;
}

// OUT may be replaced when it is missing, empty, or made by this build before.
bool MayReplace(const fs::path& out) {
    std::error_code error;
    if (!fs::exists(out, error)) return true;
    // A plain file at this path is refused, and so is a filled folder without the mark. Only the
    // presence of the mark counts; its text is not read.
    return fs::is_directory(out, error) && (fs::is_empty(out, error) || fs::exists(out / kServerFolderMark, error));
}

// Puts the staged folder in the place of OUT; the old one goes only once the new one is there.
std::string ReplaceFolder(const fs::path& staged, const fs::path& out) {
    std::error_code error;
    // The process id keeps this name apart from that of another build running at the same time.
    const fs::path old = out.string() + ".old-" + std::to_string(getpid());
    const bool hadOld = fs::exists(out, error);
    if (hadOld) fs::rename(out, old, error);
    if (error) return "cannot move the old " + out.string() + " aside: " + error.message();
    fs::rename(staged, out, error);
    // The old folder is moved back when the new one cannot take its place. The rollback has its
    // own error code so that the message still gives the reason of the failed rename.
    if (error) {
        std::error_code ignored;
        if (hadOld) fs::rename(old, out, ignored);
        return "cannot put the new server folder at " + out.string() + ": " + error.message();
    }
    // A failure to delete the old folder does not fail the build, because the new one is already
    // in place.
    if (hadOld) fs::remove_all(old, error);
    return "";
}

// One build: the checked content and its plan, written into a staging folder.
class Build {
public:
    // Both arguments are kept as references and must outlive the object.
    Build(const BuildOptions& options, BuildOutcome& outcome) : options_(options), outcome_(outcome) {}

    void Run() {
        content_ = ReadContentSource(options_.source, outcome_.faults, outcome_.warnings);
        // Each override replaces its own setting alone: giving just a manifest name keeps the
        // platform folders of content.json. The merged settings are then checked with the command
        // line named as the source of a fault.
        if (!options_.platformFolders.empty() || !options_.manifestName.empty()) {
            if (!options_.platformFolders.empty()) content_.settings.platformFolders = options_.platformFolders;
            if (!options_.manifestName.empty()) content_.settings.manifestName = options_.manifestName;
            CheckContentSettings(content_.settings, "the command line", outcome_.faults);
        }
        // Planning and the check of the target run even after reading has found faults, so that
        // one run reports them together.
        plan_ = PlanBundles(content_, outcome_.faults, outcome_.warnings);
        if (!MayReplace(options_.out))
            outcome_.faults.push_back(options_.out.string() + " is not empty and not a server folder made by this tool (no " +
                                      kServerFolderMark + "); name a new or empty folder");
        // The last exit before this class writes to disk. WriteAll takes the first platform folder
        // without a test, so the list must not be empty past this point.
        if (!outcome_.ok()) return;
        // Staging shares the parent of OUT because a rename cannot cross file systems. For OUT
        // "srv/content" and process 42 it is "srv/.content.building-42".
        staging_ = options_.out.parent_path() / ("." + options_.out.filename().string() + ".building-" + std::to_string(getpid()));
        std::error_code error;
        fs::remove_all(staging_, error);
        if (WriteAll()) {
            const std::string fault = ReplaceFolder(staging_, options_.out);
            if (!fault.empty()) outcome_.faults.push_back(fault);
        }
        // After a successful swap the staging path no longer exists and this does nothing; after a
        // failure it clears the partial folder.
        fs::remove_all(staging_, error);
        // The counts come from the content and the plan, not from the files written, so they are
        // filled in after a failed write too.
        outcome_.books = content_.books.size();
        outcome_.bundles = plan_.size();
    }

private:
    bool WriteAll() {
        const fs::path first = staging_ / content_.settings.platformFolders.front();
        std::error_code error;
        fs::create_directories(first, error);
        fs::create_directories(staging_ / Constant::CoverPhotoFolderName, error);
        if (error) {
            outcome_.faults.push_back("cannot make " + first.string() + ": " + error.message());
            return false;
        }
        // Datasets are attempted even when a bundle failed, which reports the faults of both
        // before the check below. That check keeps the manifest from being hashed over an
        // incomplete set.
        std::vector<AssetBundleData> entries = WriteBundles(first);
        std::vector<fs::path> datasets = WriteDatasets(first);
        if (!outcome_.ok()) return false;
        WriteManifest(first, std::move(entries), datasets);
        WriteCatalogue(first);
        WriteCovers();
        WriteTrackables();
        WriteText(staging_ / kServerFolderMark, "made by pagelume-content build\n", outcome_);
        // Starts at 1 because folder 0 is the generated one: with three folders, 1 and 2 become
        // copies. It has to follow the manifest and the catalogue, or the copies would lack them.
        for (size_t i = 1; i < content_.settings.platformFolders.size() && outcome_.ok(); ++i) {
            fs::copy(first, staging_ / content_.settings.platformFolders[i], fs::copy_options::recursive, error);
            if (error) outcome_.faults.push_back("cannot copy " + first.string() + ": " + error.message());
        }
        return outcome_.ok();
    }

    std::vector<AssetBundleData> WriteBundles(const fs::path& folder) {
        std::vector<AssetBundleData> entries;
        for (const PlannedBundle& planned : plan_) {
            const fs::path file = folder / planned.source->name;
            // A bundle that fails is reported and left out of the entries, and the loop goes on to
            // find further faults.
            if (std::string fault = planned.source->Write(file); !fault.empty()) {
                outcome_.faults.push_back(planned.source->folder.string() + ": " + fault);
                continue;
            }
            AssetBundleData entry;
            entry.file = entry.name = planned.source->name;
            // Hash and size are read back from the finished file with the helpers that
            // VerifyServerFolder uses, so a change to their format affects both sides.
            entry.hash = Sha256OfFile(file).value_or("");
            entry.size = MegabytesText(fs::file_size(file));
            entry.dependees = planned.dependees;
            entry.dependencies = planned.dependencies;
            entries.push_back(std::move(entry));
        }
        return entries;
    }

    std::vector<fs::path> WriteDatasets(const fs::path& folder) {
        std::vector<fs::path> files;
        for (const BookSource& book : content_.books) {
            std::vector<DatasetPage> pages;
            for (const PageFile& page : book.file.pages) pages.push_back({page.target, book.folder / page.image, page.width});
            const fs::path xml = folder / (book.id + ".xml");
            if (std::string fault = WriteDataset(pages, xml, options_.pagePictures, outcome_.warnings); !fault.empty()) {
                outcome_.faults.push_back(book.folder.string() + ": the dataset: " + fault);
                continue;
            }
            files.push_back(xml);
            // The extension is replaced on a copy, leaving xml as it is. Only the last extension
            // changes: "a.b.xml" becomes "a.b.dat".
            files.push_back(fs::path(xml).replace_extension(".dat"));
        }
        return files;
    }

    void WriteManifest(const fs::path& folder, std::vector<AssetBundleData> entries, const std::vector<fs::path>& datasets) {
        PagelumeUpdateRootObject manifest;
        manifest.creationDate = UtcNow();
        manifest.platformManifest = folder.filename().string();
        manifest.appVersion = content_.settings.appVersion;
        manifest.assetBundleListHash = BundleListHash(entries);
        manifest.dataSetHash = DataSetHash(datasets);
        manifest.count = static_cast<std::int32_t>(entries.size());
        manifest.bundleVersionCode = content_.settings.bundleVersionCode;
        // Moved last, because the hash and the count above still read the entries.
        manifest.assetbundles = std::move(entries);
        WriteText(folder / content_.settings.manifestName, engine::WriteRecord(manifest), outcome_);
    }

    void WriteCatalogue(const fs::path& folder) {
        std::vector<PublicationInfo> books;
        // The values are matched by position, so their order here must follow that of
        // PublicationInfo.
        for (const BookSource& book : content_.books)
            books.push_back({book.file.name, book.file.category, book.id, book.file.description});
        WriteText(folder / "bookList.json", engine::WriteRecord(PublicationListData(std::move(books))), outcome_);
    }

    void WriteCovers() {
        for (const BookSource& book : content_.books) {
            // A cover is optional; verification merely warns when it is absent.
            if (book.cover.empty()) continue;
            std::error_code error;
            fs::copy_file(book.cover, staging_ / Constant::CoverPhotoFolderName / (book.id + ".png"), error);
            if (error) outcome_.faults.push_back("cannot copy " + book.cover.string() + ": " + error.message());
        }
    }

    void WriteTrackables() {
        PagelumeTrackableList table;
        // One entry per page, over all books. Target names are put in upper case here because the
        // table is looked up that way; verification warns about others.
        for (const BookSource& book : content_.books)
            for (const PageFile& page : book.file.pages)
                table.list.push_back({Upper(page.target), book.ExperienceBundle(page.experience), page.title, page.sizeMultiplier});
        WriteText(staging_ / kTrackablesFile, engine::WriteRecord(table), outcome_);
    }

    const BuildOptions& options_;
    BuildOutcome& outcome_;
    ContentSource content_;
    std::vector<PlannedBundle> plan_;
    fs::path staging_;
};

}  // namespace

BuildOutcome BuildServerFolder(const BuildOptions& options) {
    BuildOutcome outcome;
    Build(options, outcome).Run();
    return outcome;
}

}  // namespace tools
