#pragma once
// The index document of an asset bundle ("bundle.json" inside the archive): the
// bundle's name, its format version, its scene paths in order and its assets by
// name and type. docs/content-format.md describes the whole file format.
#include <string>
#include <vector>

#include "platform/engine/Result.h"
#include "platform/engine/TypeBuilder.h"

namespace engine {

/// One asset of a bundle: found by name and type, stored at a path of the archive.
struct BundleAssetEntry {
    std::string name;
    std::string type;
    std::string path;
    static void Describe(TypeBuilder<BundleAssetEntry>& t) { PAGELUME_FIELDS(t, name, type, path); }
};

struct BundleIndex {
    /// The index's path inside the archive.
    static constexpr const char* kFileName = "bundle.json";
    /// The value of `format` that marks an archive as a bundle.
    static constexpr const char* kFormat = "pagelume-bundle";
    /// The newest format version this code reads and the one it writes.
    static constexpr int kVersion = 1;

    std::string format;
    int version = 0;
    std::string name;
    std::vector<std::string> scenes;
    std::vector<BundleAssetEntry> assets;
    static void Describe(TypeBuilder<BundleIndex>& t) { PAGELUME_FIELDS(t, format, version, name, scenes, assets); }

    /// Reads and checks an index document; the error says what is wrong with it.
    static Result<BundleIndex> Parse(std::string_view text);
    /// The index as JSON text.
    std::string Write() const;
    /// "" when the index is sound (known format and version, a name, safe and
    /// unique paths, unique asset names per type), else the first fault.
    std::string Check() const;

    /// The scene name of a scene path: its file name without the extension.
    static std::string SceneName(std::string_view scenePath);
    /// The folder part of a path with its final "/" ("" for a bare file name).
    static std::string FolderOf(std::string_view path);
    /// True for a relative path of "/"-separated parts, none empty, "." or "..",
    /// without "\\" (a path that stays inside the archive or a folder).
    static bool IsSafePath(std::string_view path);
};

}  // namespace engine
