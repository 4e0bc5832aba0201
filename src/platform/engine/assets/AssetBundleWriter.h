#pragma once
// Writes an asset bundle file: the index document, the scene documents and the
// asset files in one archive. The same bundle content always gives the same
// bytes (fixed entry times and attributes), so an unchanged bundle keeps its hash.
#include <filesystem>
#include <string>
#include <vector>

#include "platform/engine/assets/BundleIndex.h"

namespace engine {

class AssetBundleWriter {
public:
    explicit AssetBundleWriter(std::string bundleName);

    /// A scene document given as text; its path (for example "scenes/Page1.json")
    /// names the scene ("Page1").
    void AddScene(std::string path, std::string document);
    /// A scene document read from a file when the bundle is written.
    void AddSceneFile(std::string path, std::filesystem::path source);
    /// An asset given as bytes.
    void AddAsset(BundleAssetEntry entry, std::string bytes);
    /// An asset read from a file when the bundle is written.
    void AddAssetFile(BundleAssetEntry entry, std::filesystem::path source);
    /// A file that is not an asset of its own (a model's buffers or pictures).
    void AddFile(std::string path, std::filesystem::path source);
    /// A file that is not an asset of its own, given as bytes.
    void AddFileBytes(std::string path, std::string bytes);

    const BundleIndex& index() const { return index_; }
    /// Writes the bundle whole: the path holds either the complete new bundle or
    /// what it held before. "" on success, else the fault.
    std::string Write(const std::filesystem::path& out) const;

private:
    struct Entry {
        std::string path;
        std::string bytes;
        std::filesystem::path source;  // empty: bytes
    };
    BundleIndex index_;
    std::vector<Entry> entries_;
};

}  // namespace engine
