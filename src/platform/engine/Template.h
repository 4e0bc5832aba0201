#pragma once
// Templates: stored objects copied into a scene. A copy is written as a document
// and built anew, so references inside the copy point into the copy and
// references outside it are kept.
#include <memory>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "platform/engine/Asset.h"

namespace engine {

using Json = nlohmann::ordered_json;
class SceneObject;
class Transform;

/// A template document (one root object) held as an asset.
class Template final : public Asset {
public:
    Template();
    explicit Template(std::string templateName, const Json& document, AssetSource* assets = nullptr);
    /// A template that keeps the source of its assets alive (a bundle's templates
    /// outlive the bundle's own handle).
    Template(std::string templateName, const Json& document, std::shared_ptr<AssetSource> assets);
    ~Template() override;
    std::string_view AssetType() const override { return StaticAssetType(); }
    static std::string_view StaticAssetType() { return "Template"; }

    const Json& document() const { return *document_; }
    /// Resolves the assets the template names (the source it was loaded from).
    AssetSource* assets = nullptr;

private:
    std::unique_ptr<Json> document_;
    std::shared_ptr<AssetSource> ownedAssets_;
};

/// Copies a live object (with its descendants). Under parent the copy keeps the
/// original's local values; without one it is a root at the original's world pose.
SceneObject* Instantiate(const SceneObject& original, Transform* parent = nullptr);
/// Makes the object of a template document; nullptr (and error lines) when it does not load.
SceneObject* Instantiate(const Template& source, Transform* parent = nullptr);

}  // namespace engine
