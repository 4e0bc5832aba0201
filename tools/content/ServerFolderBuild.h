#pragma once
// Builds the server folder of a content source tree:
//   OUT/<platform folder>/<manifest>        the content manifest
//   OUT/<platform folder>/bookList.json     the catalogue
//   OUT/<platform folder>/<bundle files>    one per bundle folder
//   OUT/<platform folder>/<id>.xml, .dat    each book's dataset pair
//   OUT/coverphotos/<id>.png                each book's cover
//   OUT/PagelumeTrackableList.json          the target-table entries of the books
// Everything is checked before anything is written, and OUT is replaced whole
// at the end: it holds the old server folder or the complete new one.
#include <filesystem>
#include <string>
#include <vector>

namespace tools {

struct BuildOptions {
    std::filesystem::path source;
    std::filesystem::path out;
    /// Replace content.json's platform folders / manifest name when given.
    std::vector<std::string> platformFolders;
    std::string manifestName;
    /// Store the page pictures in colour in the datasets (for the synthetic camera).
    bool pagePictures = false;
};

struct BuildOutcome {
    std::vector<std::string> faults;
    std::vector<std::string> warnings;
    size_t books = 0;
    size_t bundles = 0;
    bool ok() const { return faults.empty(); }
};

/// The name of the file that marks a folder as one this build made (and may replace).
inline constexpr const char* kServerFolderMark = ".pagelume-content";
/// The target-table file at the top of the server folder.
inline constexpr const char* kTrackablesFile = "PagelumeTrackableList.json";

BuildOutcome BuildServerFolder(const BuildOptions& options);

}  // namespace tools
