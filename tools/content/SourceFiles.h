#pragma once
// The files a content author writes (docs/content-authoring.md): the server's
// settings (content.json), each book's description (book.json) and the extra
// asset list of a bundle folder (assets.json).
#include <string>
#include <vector>

#include "platform/engine/TypeBuilder.h"
#include "platform/engine/assets/BundleIndex.h"

namespace tools {

/// content.json at the root of a source tree.
struct ContentSettings {
    /// The server folders the content is written to (for example "android-1-2-0").
    std::vector<std::string> platformFolders;
    /// The content manifest's file name in each of them.
    std::string manifestName;
    std::string appVersion;
    std::string bundleVersionCode;
    /// The books in shelf order; empty: every folder of books/ in name order.
    std::vector<std::string> books;
    static void Describe(engine::TypeBuilder<ContentSettings>& t) {
        PAGELUME_FIELDS(t, platformFolders, manifestName, appVersion, bundleVersionCode, books);
    }
};

/// One printed page of a book: its target picture and the experience it shows.
struct PageFile {
    /// The image target's name (the target table keeps it in upper case).
    std::string target;
    /// The page picture, relative to the book folder.
    std::string image;
    /// The printed width of the page picture (the tracker's unit of size).
    float width = 0;
    /// The folder under the book's experiences/ whose bundle the page shows.
    std::string experience;
    /// The title the AR screen shows.
    std::string title;
    float sizeMultiplier = 1;
    static void Describe(engine::TypeBuilder<PageFile>& t) {
        PAGELUME_FIELDS(t, target, image, width, experience, title, sizeMultiplier);
    }
};

/// book.json in a book's folder: its catalogue entry and its pages.
struct BookFile {
    std::string name;
    std::string category;
    std::string description;
    std::vector<PageFile> pages;
    static void Describe(engine::TypeBuilder<BookFile>& t) { PAGELUME_FIELDS(t, name, category, description, pages); }
};

/// assets.json in a bundle folder: assets of types no folder stands for.
struct AssetListFile {
    std::vector<engine::BundleAssetEntry> assets;
    static void Describe(engine::TypeBuilder<AssetListFile>& t) { PAGELUME_FIELDS(t, assets); }
};

/// Reads an authored JSON file as a record; unknown keys are faults (a misspelt
/// key would otherwise be lost silently). Faults go to `faults`, naming the file.
template <class T>
bool ReadSourceFile(const std::string& path, T& out, std::vector<std::string>& faults);

}  // namespace tools
