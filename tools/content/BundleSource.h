#pragma once
// One bundle folder of a source tree, as read: what goes into the bundle file and
// which assets its documents name.
#include <filesystem>
#include <string>
#include <vector>

#include "platform/engine/assets/BundleIndex.h"

namespace tools {

/// An asset a document names by {"asset": name, "type": type} (type may be empty).
struct AssetReference {
    std::string name;
    std::string type;
    /// The document, relative to the bundle folder.
    std::string document;
};

struct BundleSource {
    /// The bundle name, also its file name on the server.
    std::string name;
    std::filesystem::path folder;
    /// The book whose experience it is; empty for a shared bundle.
    std::string book;
    /// Scene documents, relative to the folder, in name order.
    std::vector<std::string> scenes;
    /// Assets, their paths relative to the folder.
    std::vector<engine::BundleAssetEntry> assets;
    /// Other files carried along (a model's buffers and pictures).
    std::vector<std::string> files;
    std::vector<AssetReference> references;

    /// True when the bundle holds an asset of that name (and type, when given).
    bool Holds(const AssetReference& reference) const;
    /// Writes the bundle file whole; "" or the fault.
    std::string Write(const std::filesystem::path& out) const;
};

/// Reads a bundle folder: scenes/ holds the scenes; sounds/, textures/, sprites/,
/// models/ (".gltf" and ".glb"), animations/, animators/, materials/, videos/ and
/// templates/ hold assets of their type named after their files; settings/<Type>/
/// holds settings assets of that type; assets.json lists assets of any other type;
/// every other file is carried along. Faults go to `faults`.
BundleSource ReadBundleFolder(std::string name, const std::filesystem::path& folder, std::vector<std::string>& faults);

/// The folder of a bundle whose files are assets of that type ("sounds" for
/// AudioClip), "" for types listed in assets.json or settings/.
std::string FolderOfType(const std::string& type);

/// Every {"asset": name, "type": type} object in a JSON document.
std::vector<AssetReference> FindAssetReferences(const std::string& documentText, const std::string& documentName);

}  // namespace tools
