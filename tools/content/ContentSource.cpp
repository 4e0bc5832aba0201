/*
 * Reads a whole source tree into a ContentSource and checks it on the way, collecting faults
 * instead of stopping at the first. ReadContentSource takes the settings, then the shared bundles,
 * then the books in shelf order. ReadBook loads a book's experience folders before its pages,
 * because each page is checked against the folder names found. One map of target names runs
 * through all books, so a name used in two of them is noticed.
 */
#include "content/ContentSource.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <fstream>
#include <map>
#include <set>

#include <nlohmann/json.hpp>

namespace tools {
namespace {

namespace fs = std::filesystem;

// A folder that is missing or unreadable gives an empty or shorter list and no fault, so a tree
// may do without shared/. The names are sorted, which fixes the order of bundles, and of books
// when the settings list none.
std::vector<std::string> FoldersIn(const fs::path& folder) {
    std::vector<std::string> names;
    std::error_code error;
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error))
        if (it->is_directory(error) && !it->path().filename().string().starts_with("."))
            names.push_back(it->path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

enum class Picture { None, Png, Jpeg };

// What a file's first bytes say it is.
Picture PictureOf(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    unsigned char head[4] = {};
    in.read(reinterpret_cast<char*>(head), 4);
    // A missing file, or one shorter than four bytes, fails the read and counts as no picture.
    if (!in) return Picture::None;
    if (head[0] == 0x89 && head[1] == 'P' && head[2] == 'N' && head[3] == 'G') return Picture::Png;
    // Three bytes decide for JPEG, as the fourth differs between kinds of JPEG file.
    if (head[0] == 0xFF && head[1] == 0xD8 && head[2] == 0xFF) return Picture::Jpeg;
    return Picture::None;
}

// Whether a scene document's single root object carries PrefabUnloader.
bool RootCarriesPrefabUnloader(const fs::path& scene) {
    std::ifstream in(scene, std::ios::binary);
    const engine::Json document = engine::Json::parse(in, nullptr, false);
    // Each shape is tested before it is indexed: operator[] on a const JSON object must not be
    // given a key that is absent. Invalid JSON and any other shape give false, as does a second
    // root object.
    if (document.is_discarded() || !document.contains("objects") || !document["objects"].is_array() ||
        document["objects"].size() != 1)
        return false;
    const engine::Json& root = document["objects"][0];
    if (!root.is_object() || !root.contains("components") || !root["components"].is_array()) return false;
    return std::any_of(root["components"].begin(), root["components"].end(), [](const engine::Json& c) {
        // value() throws on anything but an object, so is_object() has to come first. Only the
        // root's own components count, not those of objects below it.
        return c.is_object() && c.value("type", std::string()) == "PrefabUnloader";
    });
}

void CheckExperience(const BundleSource& bundle, std::vector<std::string>& faults) {
    if (bundle.scenes.empty()) faults.push_back(bundle.folder.string() + ": an experience needs a scene in scenes/");
    for (const std::string& scene : bundle.scenes)
        if (!RootCarriesPrefabUnloader(bundle.folder / scene))
            faults.push_back((bundle.folder / scene).string() + ": an experience scene has one root object, carrying PrefabUnloader");
}

// `targets` maps each upper-cased target name to the first book that used it, so "Cat" in one book
// and "CAT" in another clash. A name repeated within one book is caught as well, and the message
// then names that same book.
void CheckPage(const BookSource& book, const PageFile& page, const std::set<std::string>& experiences,
               std::map<std::string, std::string>& targets, std::vector<std::string>& faults) {
    const std::string where = (book.folder / "book.json").string() + ": page '" + page.target + "'";
    std::string upper = page.target;
    std::transform(upper.begin(), upper.end(), upper.begin(), [](unsigned char c) { return std::toupper(c); });
    // A name that is not plain is reported but not entered, so it cannot clash with a later one.
    if (!IsPlainName(page.target)) faults.push_back(where + ": the target name must be a plain name");
    else if (auto [it, fresh] = targets.emplace(upper, book.id); !fresh)
        faults.push_back(where + ": the target name is used by book '" + it->second + "' too");
    std::error_code error;
    // A picture gets one fault at most: a safe path with no file is reported as missing, while a
    // refused path or a file of another kind gets the second message. A refused path is never
    // opened.
    if (engine::BundleIndex::IsSafePath(page.image) && !std::filesystem::exists(book.folder / page.image, error))
        faults.push_back(where + ": the picture " + (book.folder / page.image).string() + " does not exist");
    else if (!engine::BundleIndex::IsSafePath(page.image) || PictureOf(book.folder / page.image) == Picture::None)
        faults.push_back(where + ": \"" + page.image + "\" is not a PNG or JPEG picture in the book folder");
    // Written as a negation so that NaN is caught too, since every comparison with NaN is false;
    // isfinite() then stops infinity.
    if (!(page.width > 0) || !std::isfinite(page.width)) faults.push_back(where + ": the printed width must be above 0");
    if (!(page.sizeMultiplier > 0) || !std::isfinite(page.sizeMultiplier))
        faults.push_back(where + ": the size multiplier must be above 0");
    // Pages name the experience folder, such as "barn", not the bundle name with the book id in
    // front.
    if (!experiences.count(page.experience))
        faults.push_back(where + ": no experience folder \"" + page.experience + "\" in experiences/");
}

void ReadBook(ContentSource& content, const std::string& id, std::map<std::string, std::string>& targets,
              std::vector<std::string>& faults, std::vector<std::string>& warnings) {
    BookSource book;
    book.id = id;
    book.folder = content.root / "books" / id;
    if (!IsPlainName(id)) faults.push_back(book.folder.string() + ": a book id must be a plain name");
    // Without a readable book.json the book is left out: its experiences are not read and its
    // target names are not entered. Any other fault keeps the book in the content, so that its
    // remaining checks still run.
    if (!ReadSourceFile((book.folder / "book.json").string(), book.file, faults)) return;
    if (book.file.name.empty()) faults.push_back((book.folder / "book.json").string() + ": the book has no name");
    if (fs::exists(book.folder / "cover.png")) {
        book.cover = book.folder / "cover.png";
        if (PictureOf(book.cover) != Picture::Png) faults.push_back(book.cover.string() + ": not a PNG picture");
    } else {
        warnings.push_back(book.folder.string() + ": no cover.png (the shelf shows the no-image cover)");
    }
    std::set<std::string> experiences, shown;
    for (const std::string& name : FoldersIn(book.folder / "experiences")) {
        if (!IsPlainName(name)) faults.push_back((book.folder / "experiences" / name).string() + ": not a plain name");
        // Book "farm" with the folder "barn" gives the bundle "farm-barn". Different pairs can
        // give one name, as "a-b" with "c" and "a" with "b-c" do; PlanBundles reports that as a
        // fault.
        BundleSource bundle = ReadBundleFolder(book.ExperienceBundle(name), book.folder / "experiences" / name, faults);
        bundle.book = id;
        // Has to come before the move below, which takes the bundle's contents away.
        CheckExperience(bundle, faults);
        content.experiences.push_back(std::move(bundle));
        experiences.insert(name);
    }
    if (book.file.pages.empty()) faults.push_back((book.folder / "book.json").string() + ": the book has no pages (its dataset is made of them)");
    for (const PageFile& page : book.file.pages) {
        CheckPage(book, page, experiences, targets, faults);
        shown.insert(page.experience);
    }
    // An experience no page shows is only a warning; its bundle stays in the content.
    for (const std::string& name : experiences)
        if (!shown.count(name)) warnings.push_back((book.folder / "experiences" / name).string() + ": no page shows it");
    content.books.push_back(std::move(book));
}

}  // namespace

// With no slash and no leading dot allowed, a plain name is a single path step and never "." or
// "..". The unsigned char matters because isalnum() is undefined for negative values.
bool IsPlainName(const std::string& name) {
    if (name.empty() || name.front() == '.') return false;
    return std::all_of(name.begin(), name.end(), [](unsigned char c) { return std::isalnum(c) || c == '-' || c == '_' || c == '.'; });
}

void CheckContentSettings(const ContentSettings& s, const std::string& file, std::vector<std::string>& faults) {
    if (s.platformFolders.empty()) faults.push_back(file + ": \"platformFolders\" names no server folder");
    // "coverphotos" would pass as a plain name, so it needs a test of its own, as bookList.json
    // does for the manifest below.
    for (const auto& folder : s.platformFolders)
        if (!IsPlainName(folder) || folder == "coverphotos")
            faults.push_back(file + ": \"" + folder + "\" cannot be a server folder");
    if (!IsPlainName(s.manifestName) || s.manifestName == "bookList.json")
        faults.push_back(file + ": \"manifestName\" must be a plain file name other than bookList.json");
}

ContentSource ReadContentSource(const fs::path& root, std::vector<std::string>& faults, std::vector<std::string>& warnings) {
    ContentSource content;
    content.root = root;
    const std::string settingsFile = (root / "content.json").string();
    // The settings are checked only when they could be read; the tree is read either way, so its
    // other faults show up in the same run.
    if (ReadSourceFile(settingsFile, content.settings, faults)) CheckContentSettings(content.settings, settingsFile, faults);
    for (const std::string& name : FoldersIn(root / "shared")) {
        // A bad folder name is reported, yet the bundle is still read for further faults.
        if (!IsPlainName(name)) faults.push_back((root / "shared" / name).string() + ": not a plain name");
        content.shared.push_back(ReadBundleFolder(name, root / "shared" / name, faults));
    }
    // A list in the settings sets the shelf order and leaves out books it does not name; without
    // one, every folder in books/ is taken in name order.
    std::vector<std::string> ids = content.settings.books.empty() ? FoldersIn(root / "books") : content.settings.books;
    std::map<std::string, std::string> targets;
    std::set<std::string> seen;
    for (const std::string& id : ids) {
        // Folder names cannot repeat, so a repeat comes from the settings list, which is why the
        // fault names that file. The first entry is kept.
        if (!seen.insert(id).second) {
            faults.push_back(settingsFile + ": book '" + id + "' is listed twice");
            continue;
        }
        ReadBook(content, id, targets, faults, warnings);
    }
    // Added only when nothing else was reported, since a book dropped by ReadBook has already left
    // its own fault.
    if (content.books.empty() && faults.empty()) faults.push_back(root.string() + ": no books (books/<id>/book.json)");
    return content;
}

}  // namespace tools
