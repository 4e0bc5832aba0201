/*
 * Turns the JSON index of a bundle into a checked record and back, and holds the path rules that
 * go with it. Parse reads the fields first and then runs Check, so its callers receive only an
 * index that passed. Write does not check what it writes.
 */
#include "platform/engine/assets/BundleIndex.h"

#include <set>
#include <utility>

#include "platform/engine/JsonRecord.h"

namespace engine {

Result<BundleIndex> BundleIndex::Parse(std::string_view text) {
    Result<BundleIndex> index = ReadRecord<BundleIndex>(text, kFileName);
    if (!index) return index;
    if (std::string fault = index.value().Check(); !fault.empty()) return Result<BundleIndex>::Fail(fault);
    return index;
}

std::string BundleIndex::Write() const { return WriteRecord(*this); }

std::string BundleIndex::Check() const {
    if (format != kFormat) return "not an asset bundle index (format \"" + format + "\")";
    if (version < 1 || version > kVersion)
        return "format version " + std::to_string(version) + " is not supported (this app reads 1 to " +
               std::to_string(kVersion) + ")";
    if (name.empty()) return "the bundle has no name";
    std::set<std::string> paths;
    for (const std::string& scene : scenes) {
        if (!IsSafePath(scene)) return "unsafe scene path \"" + scene + "\"";
        if (SceneName(scene).empty()) return "scene path \"" + scene + "\" names no scene";
        if (!paths.insert(scene).second) return "scene path \"" + scene + "\" is listed twice";
    }
    // Only the pair of name and type must be unique: "hero" may be both a Texture and a Sprite,
    // and two assets may share one path.
    std::set<std::pair<std::string, std::string>> names;
    for (const BundleAssetEntry& asset : assets) {
        if (asset.name.empty() || asset.type.empty()) return "an asset without a name or a type";
        if (!IsSafePath(asset.path)) return "unsafe path \"" + asset.path + "\" of asset '" + asset.name + "'";
        if (!names.emplace(asset.name, asset.type).second)
            return "two assets named '" + asset.name + "' of type " + asset.type;
    }
    return "";
}

std::string BundleIndex::SceneName(std::string_view scenePath) {
    const size_t slash = scenePath.rfind('/');
    std::string_view file = slash == std::string_view::npos ? scenePath : scenePath.substr(slash + 1);
    // Only the last dot counts, so "scenes/town.old.json" gives "town.old". A dot at the very
    // start is part of the name, so ".json" stays ".json".
    const size_t dot = file.rfind('.');
    return std::string(dot == std::string_view::npos || dot == 0 ? file : file.substr(0, dot));
}

std::string BundleIndex::FolderOf(std::string_view path) {
    const size_t slash = path.rfind('/');
    return slash == std::string_view::npos ? "" : std::string(path.substr(0, slash + 1));
}

bool BundleIndex::IsSafePath(std::string_view path) {
    if (path.empty() || path.find('\\') != std::string_view::npos || path.find('\0') != std::string_view::npos)
        return false;
    // Walks the parts between slashes. "/a", "a//b" and "a/" all fail on an empty part; for "a/"
    // the last start equals the length, where substr is still valid and gives an empty view.
    size_t start = 0;
    while (true) {
        const size_t end = path.find('/', start);
        const std::string_view part = path.substr(start, end == std::string_view::npos ? end : end - start);
        if (part.empty() || part == "." || part == "..") return false;
        if (end == std::string_view::npos) return true;
        start = end + 1;
    }
}

}  // namespace engine
