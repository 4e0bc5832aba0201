/*
 * Copies objects by way of a JSON document. A live object is first saved with SaveDocument, while
 * a template already holds its document; both are then built by LoadDocument and checked by
 * SingleRoot, which hands back the one root or logs and returns null. The save context carries the
 * outside objects and assets that the copy goes on referring to.
 */
#include "platform/engine/Template.h"

#include <nlohmann/json.hpp>

#include "platform/engine/FieldCodec.h"
#include "platform/engine/Log.h"
#include "platform/engine/SceneDocument.h"
#include "platform/engine/World.h"

namespace engine {

// Starts with an empty JSON object so that document() has something to return.
Template::Template() : document_(std::make_unique<Json>(Json::object())) {}

Template::Template(std::string templateName, const Json& document, AssetSource* source)
    : assets(source), document_(std::make_unique<Json>(document)) {
    name = std::move(templateName);
}

Template::Template(std::string templateName, const Json& document, std::shared_ptr<AssetSource> source)
    : Template(std::move(templateName), document, source.get()) {
    // The delegated constructor has already stored the raw pointer; holding the shared one keeps
    // that pointer valid.
    ownedAssets_ = std::move(source);
}

Template::~Template() = default;

namespace {

SceneObject* SingleRoot(DocumentLoadResult result, const std::string& what) {
    if (!result.ok()) {
        for (const auto& e : result.errors) LogError(e);
        return nullptr;
    }
    if (result.roots.size() != 1) {
        LogError(what + ": a template holds exactly one root object");
        // The roots have already been built by now, so a rejected document must have them
        // destroyed again.
        for (SceneObject* root : result.roots) Destroy(root);
        return nullptr;
    }
    return result.roots.front();
}

}  // namespace

SceneObject* Instantiate(const SceneObject& original, Transform* parent) {
    SaveContext save;
    Json document = SaveDocument(original, save);
    if (!parent) {  // a root copy stands where the original stands in the world
        const Transform& t = original.transform();
        // The saved transform holds local values, which mean something else without the parent. An
        // original at local x 1 under an unrotated, unscaled parent at x 10 is written with x 11.
        document["objects"][0]["transform"] = Json{{"position", FieldCodec<Vector3>::Write(t.position(), save)},
                                                   {"rotation", FieldCodec<Quaternion>::Write(t.rotation(), save)},
                                                   {"scale", FieldCodec<Vector3>::Write(t.lossyScale(), save)}};
    }
    DocumentLoadOptions options;
    options.documentName = "copy of " + original.name;
    options.parent = parent;
    options.scene = parent ? nullptr : original.scene();
    options.externals = save.externals;
    options.externalAssets = save.assets;
    return SingleRoot(LoadDocument(document, options), options.documentName);
}

SceneObject* Instantiate(const Template& source, Transform* parent) {
    DocumentLoadOptions options;
    options.documentName = source.name;
    options.parent = parent;
    options.assets = source.assets;
    return SingleRoot(LoadDocument(source.document(), options), source.name);
}

}  // namespace engine
