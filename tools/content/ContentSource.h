#pragma once
// A content source tree, read and checked (docs/content-authoring.md):
//   content.json            the server's settings
//   shared/<name>/          a shared bundle named <name>
//   books/<id>/book.json    a book: catalogue entry and pages
//   books/<id>/cover.png    its cover picture
//   books/<id>/experiences/<name>/   the experience bundle "<id>-<name>"
#include <filesystem>
#include <string>
#include <vector>

#include "content/BundleSource.h"
#include "content/SourceFiles.h"

namespace tools {

struct BookSource {
    /// The book id: its folder's name.
    std::string id;
    std::filesystem::path folder;
    BookFile file;
    /// The cover picture, empty when the book has none.
    std::filesystem::path cover;
    /// The bundle name of one of its experience folders.
    std::string ExperienceBundle(const std::string& experience) const { return id + "-" + experience; }
};

struct ContentSource {
    std::filesystem::path root;
    ContentSettings settings;
    /// In shelf order.
    std::vector<BookSource> books;
    std::vector<BundleSource> shared;
    /// Book by book, each book's in folder order.
    std::vector<BundleSource> experiences;
};

/// Reads and checks a source tree; every fault found goes to `faults` (the tree
/// is usable only when there is none), doubtful things to `warnings`.
ContentSource ReadContentSource(const std::filesystem::path& root, std::vector<std::string>& faults,
                                std::vector<std::string>& warnings);

/// Checks the server settings (plain folder and manifest names); faults name `file`.
void CheckContentSettings(const ContentSettings& settings, const std::string& file, std::vector<std::string>& faults);

/// True for a name made of letters, digits, "-", "_" and "." that does not start
/// with ".": what book ids, folder names and bundle names may be.
bool IsPlainName(const std::string& name);

}  // namespace tools
