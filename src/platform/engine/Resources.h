#pragma once
// The built-in resources: documents, pictures, sounds and datasets packaged with
// the app under resources/. Assets are loaded by their path under the folder,
// with or without the file's extension ("PagelumeTrackableList",
// "templates/BookButton"), through the same loaders as bundle assets; datasets
// are read by the tracking library from Path ("Vuforia/Tutorial.xml").
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Asset;
class AssetSource;

struct Resources {
    /// The resources folder: set at start-up, else the one beside the executable's
    /// build tree (the source tree's resources/).
    static const std::string& folder();
    static void SetFolder(std::string path);
    /// The full path of a resource given by its path under the folder.
    static std::string Path(const std::string& relative);
    /// True when a file is at that path under the folder.
    static bool Exists(const std::string& relative);
    /// The text of a resource, or nothing when it is missing or unreadable.
    static std::optional<std::string> ReadText(const std::string& relative);
    /// The bytes of a resource, or nothing when it is missing or unreadable.
    static std::optional<std::vector<std::uint8_t>> ReadBytes(const std::string& relative);

    /// The asset at that path (the extension may be left out) loaded as the type;
    /// the same object while anybody holds it. None, with a log line, when no
    /// such file is there, the path leaves the folder, or the file does not load.
    static std::shared_ptr<Asset> Load(const std::string& path, std::string_view type);
    template <class T>
    static std::shared_ptr<T> Load(const std::string& path) {
        return std::dynamic_pointer_cast<T>(Load(path, T::StaticAssetType()));
    }
    /// Forgets the loaded assets nobody holds any more (they are freed as their last
    /// holder lets go; this drops what is left of their entries).
    static void UnloadUnusedAssets();
    /// Finds the assets that built-in documents name, by resource path.
    static std::shared_ptr<AssetSource> assetSource();
};

}  // namespace engine
