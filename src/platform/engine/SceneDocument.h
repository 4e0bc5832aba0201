#pragma once
// Scene documents: JSON lists of objects with their transforms, components and
// field values (see docs/content-format.md). Loading is all or nothing: on any
// error nothing of the document stays and the errors name document, object, field.
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace engine {

using Json = nlohmann::ordered_json;
class Asset;
class AssetSource;
class Object;
class Scene;
class SceneObject;
class Transform;

struct DocumentLoadOptions {
    /// Shown in error lines.
    std::string documentName;
    /// The scene the objects go to (the active scene when null).
    Scene* scene = nullptr;
    /// The roots go under this transform, keeping their local values.
    Transform* parent = nullptr;
    AssetSource* assets = nullptr;
    /// Targets of {"external": n} and {"externalAsset": n} (object copies).
    std::vector<Object*> externals;
    std::vector<std::shared_ptr<Asset>> externalAssets;
};

struct DocumentLoadResult {
    std::vector<SceneObject*> roots;
    std::vector<std::string> errors;
    bool ok() const { return errors.empty(); }
};

/// Makes the document's objects; their Awake and OnEnable run once all are made
/// and every reference is resolved.
DocumentLoadResult LoadDocument(const Json& document, const DocumentLoadOptions& options);
/// Parses text and loads it; a parse error is reported like any other.
DocumentLoadResult LoadDocumentText(const std::string& text, const DocumentLoadOptions& options);
/// Opens a new scene of that name holding the document's objects; logs errors and
/// returns nullptr (opening nothing) when the document does not load.
Scene* LoadSceneDocument(const Json& document, const std::string& sceneName, AssetSource* assets = nullptr);

class SaveContext;
/// Writes an object and its descendants as a document of one root object.
/// References outside the tree go to the context's externals.
Json SaveDocument(const SceneObject& root, SaveContext& context);

}  // namespace engine
