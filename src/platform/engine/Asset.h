#pragma once
// A loaded asset (clip, texture, material, model, template document, ...), held
// by std::shared_ptr. Documents name assets by name and type.
#include <memory>
#include <string>
#include <string_view>

namespace engine {

class Asset {
public:
    virtual ~Asset() = default;
    std::string name;
    /// The type name documents use ("AudioClip", "Texture", ...).
    virtual std::string_view AssetType() const = 0;
};

/// Finds assets for documents being loaded (the built-in resources, open bundles).
class AssetSource {
public:
    virtual ~AssetSource() = default;
    /// The asset of that name and type, or nullptr.
    virtual std::shared_ptr<Asset> FindAsset(std::string_view name, std::string_view type) = 0;
};

}  // namespace engine
