/*
 * Sorts the files of a bundle folder into scenes, typed assets and files carried along, and finds
 * the assets its JSON documents name. ReadBundleFolder reads assets.json before walking the
 * folder, because a file listed there takes its name and type from the list and not from its
 * place. The resulting lists are what Holds searches and what Write packs. Problems with single
 * files are added to the faults and reading goes on, so one run can show several.
 */
#include "content/BundleSource.h"

#include <algorithm>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include <nlohmann/json.hpp>

#include "content/SourceFiles.h"
#include "platform/engine/assets/AssetBundleWriter.h"

namespace tools {
namespace {

namespace fs = std::filesystem;

// Top folder to asset type. Each type appears once, so FolderOfType can search the table backwards
// and find one answer.
const std::map<std::string, std::string>& FolderTypes() {
    static const std::map<std::string, std::string> types = {
        {"sounds", "AudioClip"},        {"textures", "Texture"},   {"sprites", "Sprite"},
        {"models", "Model"},            {"animations", "AnimationClip"}, {"animators", "AnimatorController"},
        {"materials", "Material"},      {"videos", "VideoClip"},   {"templates", "Template"},
        {"physicmaterials", "PhysicMaterial"}, {"fonts", "Font"},
    };
    return types;
}

// A file that cannot be opened gives "", which ReadBundleFolder then reports as invalid JSON.
std::string ReadText(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Every file below the folder (hidden ones left out), as sorted relative paths.
std::vector<std::string> FilesBelow(const fs::path& folder, std::vector<std::string>& faults) {
    std::vector<std::string> files;
    std::error_code error;
    // A folder that is missing or cannot be listed ends the loop through `error`; the files found
    // until then are still returned, along with a fault.
    for (fs::recursive_directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        const std::string leaf = it->path().filename().string();
        if (leaf.starts_with(".")) {
            // Without this the walk would enter a hidden folder and pick up files whose own names
            // have no leading dot.
            if (it->is_directory(error)) it.disable_recursion_pending();
            continue;
        }
        if (it->is_regular_file(error)) files.push_back(fs::relative(it->path(), folder).generic_string());
    }
    if (error) faults.push_back(folder.string() + ": " + error.message());
    // Directory order differs between file systems; sorting gives the bundle the same order
    // everywhere.
    std::sort(files.begin(), files.end());
    return files;
}

// The asset type a file's place gives it, or "" (a scene or a file carried along).
std::string TypeOfPlace(const std::string& path) {
    const size_t slash = path.find('/');
    if (slash == std::string::npos) return "";
    const std::string top = path.substr(0, slash);
    // The second folder is the type: "settings/Quality/high.json" has slashes at 8 and 16, so
    // substr(9, 7) gives "Quality". A file directly in settings/ has no type and is carried along.
    if (top == "settings") {
        const size_t second = path.find('/', slash + 1);
        return second == std::string::npos ? "" : path.substr(slash + 1, second - slash - 1);
    }
    auto it = FolderTypes().find(top);
    if (it == FolderTypes().end()) return "";
    const bool gltf = path.ends_with(".gltf") || path.ends_with(".glb");
    if (top == "models" && !gltf) return "";
    if (top == "fonts" && !path.ends_with(".ttf") && !path.ends_with(".otf")) return "";
    // glTF animations carry their buffers along, which are no clips themselves.
    if (top == "animations" && !gltf && !path.ends_with(".json")) return "";
    return it->second;
}

// Gathers references recursively. An object with a string "asset" is taken as a reference and not
// searched further; one whose "asset" is something else is searched like any other. A "type" that
// is missing or not a string becomes "", which Holds matches with any type.
void Collect(const engine::Json& node, const std::string& document, std::vector<AssetReference>& out) {
    if (node.is_object()) {
        auto asset = node.find("asset");
        if (asset != node.end() && asset->is_string()) {
            auto type = node.find("type");
            out.push_back({asset->get<std::string>(), type != node.end() && type->is_string() ? type->get<std::string>() : "",
                           document});
            return;
        }
        for (const auto& [key, value] : node.items()) Collect(value, document, out);
    } else if (node.is_array()) {
        for (const auto& value : node) Collect(value, document, out);
    }
}

// Puts a file where its place says: a scene, an asset of its folder's type, or a file carried along.
void Place(BundleSource& bundle, const std::string& path) {
    // Subfolders and the last extension drop out of an asset's name: "sounds/ui/bell.wav" becomes
    // the AudioClip "bell". A file in scenes/ that is not JSON has no type and is carried along.
    if (path.starts_with("scenes/") && path.ends_with(".json"))
        bundle.scenes.push_back(path);
    else if (std::string type = TypeOfPlace(path); !type.empty())
        bundle.assets.push_back({fs::path(path).stem().string(), type, path});
    else
        bundle.files.push_back(path);
}

}  // namespace

bool BundleSource::Holds(const AssetReference& reference) const {
    return std::any_of(assets.begin(), assets.end(), [&](const engine::BundleAssetEntry& a) {
        return a.name == reference.name && (reference.type.empty() || a.type == reference.type);
    });
}

std::string BundleSource::Write(const fs::path& out) const {
    // Files are stored under their paths relative to the folder and read from the same paths below
    // it, so the source folder must still be there.
    engine::AssetBundleWriter writer(name);
    for (const std::string& scene : scenes) writer.AddSceneFile(scene, folder / scene);
    for (const engine::BundleAssetEntry& asset : assets) writer.AddAssetFile(asset, folder / asset.path);
    for (const std::string& file : files) writer.AddFile(file, folder / file);
    return writer.Write(out);
}

std::string FolderOfType(const std::string& type) {
    for (const auto& [folder, folderType] : FolderTypes())
        if (folderType == type) return folder;
    return "";
}

std::vector<AssetReference> FindAssetReferences(const std::string& documentText, const std::string& documentName) {
    std::vector<AssetReference> found;
    // The last argument turns parse exceptions off; text that is not JSON gives an empty list, the
    // same as a document without references.
    engine::Json document = engine::Json::parse(documentText, nullptr, false);
    if (!document.is_discarded()) Collect(document, documentName, found);
    return found;
}

BundleSource ReadBundleFolder(std::string name, const fs::path& folder, std::vector<std::string>& faults) {
    BundleSource bundle;
    bundle.name = std::move(name);
    bundle.folder = folder;
    AssetListFile listed;
    std::set<std::string> listedPaths;
    if (fs::exists(folder / "assets.json") && ReadSourceFile((folder / "assets.json").string(), listed, faults))
        for (const auto& asset : listed.assets) listedPaths.insert(asset.path);
    for (const std::string& path : FilesBelow(folder, faults)) {
        // Only the list at the top of the folder is left out; an assets.json further down is
        // treated as an ordinary document.
        if (path == "assets.json") continue;
        const fs::path full = folder / path;
        const bool document = path.ends_with(".json");
        if (document && engine::Json::parse(ReadText(full), nullptr, false).is_discarded()) {
            faults.push_back(full.string() + ": not valid JSON");
            // A broken document is neither placed nor searched for references.
            continue;
        }
        if (!listedPaths.count(path)) Place(bundle, path);  // assets.json's own are added below
        if (document) {
            // This also runs for documents listed in assets.json, since their references need
            // bundles just as much.
            auto refs = FindAssetReferences(ReadText(full), path);
            bundle.references.insert(bundle.references.end(), refs.begin(), refs.end());
        }
    }
    for (const auto& asset : listed.assets) {
        // The path check comes first, so a path it refuses is never looked up on disk.
        if (!engine::BundleIndex::IsSafePath(asset.path) || !fs::is_regular_file(folder / asset.path))
            faults.push_back((folder / "assets.json").string() + ": asset '" + asset.name + "': no file \"" + asset.path + "\"");
        else
            bundle.assets.push_back(asset);
    }
    return bundle;
}

}  // namespace tools
