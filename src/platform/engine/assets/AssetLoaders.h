#pragma once
// The asset loaders by type name: how a bundle or the built-in resources turn a
// file into an asset. Each subsystem registers the loaders of its own types at
// start-up, from its Register...Components function:
//
//   engine::AssetLoaders::Global().Register("AudioClip", [](const engine::AssetFile& file) {
//       ... decode file.data() ...
//       return engine::Result<std::shared_ptr<engine::Asset>>::Ok(clip);
//   });
//
// "Template" is registered here. A type without a loader still loads: a ".json"
// file as a JsonAsset, any other file as an EncodedAsset holding its bytes.
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "platform/engine/assets/AssetFile.h"

namespace engine {

class AssetLoaders {
public:
    /// The loaders of the process.
    static AssetLoaders& Global();

    /// Registers the loader of a type, replacing any earlier one.
    void Register(std::string type, AssetLoader loader);
    /// True when a loader is registered for the type.
    bool Has(std::string_view type) const;
    /// Loads a file as an asset of its type; the asset is named after the file's
    /// asset name. A failure names the file and the reason.
    Result<std::shared_ptr<Asset>> Load(const AssetFile& file) const;

private:
    AssetLoaders();
    std::map<std::string, AssetLoader, std::less<>> loaders_;
};

}  // namespace engine
