/*
 * Turns the bytes of content files into assets by type name. Each loader parses its file, names
 * the asset after the file entry and returns it as a base Asset pointer, or fails with a text that
 * the caller can show. Parsers that report through an error string or a Result have the file's
 * path put before their message here. The loaders share no state and take effect once
 * RegisterContentAssetLoaders has put them in the table.
 */
#include "platform/engine/assets/ContentAssetLoaders.h"

#include <nlohmann/json.hpp>

#include "platform/engine/FieldCodec.h"
#include "platform/engine/TypeBuilder.h"
#include "platform/engine/animation/AnimatorController.h"
#include "platform/engine/animation/GltfAnimationLoader.h"
#include "platform/engine/assets/AssetFile.h"
#include "platform/engine/assets/AssetLoaders.h"
#include "platform/engine/physics/PhysicMaterial.h"
#include "platform/engine/render/Font.h"
#include "platform/engine/render/Model.h"

namespace engine {
namespace {

using Loaded = Result<std::shared_ptr<Asset>>;

// Unwraps a typed result and wraps it again as a result of the base type, since a Result of a
// derived pointer is a different type from a Result of an Asset pointer. On the way it adds the
// path to an error or the name to the asset.
template <class T>
Loaded Named(Result<std::shared_ptr<T>> result, const AssetFile& file) {
    if (!result) return Loaded::Fail(file.path + ": " + result.error());
    std::shared_ptr<T> asset = std::move(result).value();
    asset->name = file.name;
    return Loaded::Ok(std::move(asset));
}

bool IsGltf(const AssetFile& file) { return file.path.ends_with(".gltf") || file.path.ends_with(".glb"); }

GltfInput GltfOf(const AssetFile& file) {
    // The extension decides between the binary form (".glb") and the JSON form, and readFile is
    // passed on with the bytes.
    return GltfInput{file.name, file.bytes, file.path.ends_with(".glb"), file.readFile, true};
}

Loaded LoadModel(const AssetFile& file) {
    std::string error;
    auto model = Model::FromMemory(GltfOf(file), &error);
    if (!model) return Loaded::Fail(file.path + ": " + error);
    model->name = file.name;
    return Loaded::Ok(model);
}

// A clip document, or the first animation of a glTF file.
Loaded LoadAnimationClip(const AssetFile& file) {
    // A file without a glTF extension is taken to be a clip document.
    if (!IsGltf(file)) return Named(AnimationClip::FromJson(file.text(), file.path), file);
    auto clips = GltfAnimationLoader::FromMemory(GltfOf(file));
    if (!clips) return Loaded::Fail(file.path + ": " + clips.error());
    // This must come before front(), which is undefined on an empty list.
    if (clips.value().empty()) return Loaded::Fail(file.path + ": the file has no animation");
    return Named(Result<std::shared_ptr<AnimationClip>>::Ok(clips.value().front()), file);
}

Loaded LoadAnimatorController(const AssetFile& file) {
    return Named(AnimatorController::FromJson(file.text(), file.path, file.assets.get()), file);
}

Loaded LoadPhysicMaterial(const AssetFile& file) {
    // With exceptions turned off, malformed text gives a discarded value, which the next line
    // turns into a normal failure.
    const auto document = Json::parse(file.text(), nullptr, false);
    if (document.is_discarded()) return Loaded::Fail(file.path + ": not valid JSON");
    auto material = std::make_shared<PhysicMaterial>();
    LoadContext context;
    context.document = file.path;
    // The fields can be read and the context still hold errors, so both are tested. The first
    // recorded error is reported as it is, and the general text serves only when there is none.
    if (!ReadFields(RecordInfo<PhysicMaterial>(), material.get(), document, context) || !context.ok())
        return Loaded::Fail(context.errors.empty() ? file.path + ": not a physic material" : context.errors.front());
    material->name = file.name;
    return Loaded::Ok(material);
}

// A TrueType or OpenType font file; bold and italic are made from its one face.
Loaded LoadFont(const AssetFile& file) {
    std::string error;
    auto font = Font::FromMemory(file.bytes, &error);
    if (!font) return Loaded::Fail(file.path + ": " + error);
    font->name = file.name;
    return Loaded::Ok(font);
}

}  // namespace

void RegisterContentAssetLoaders(AssetLoaders& loaders) {
    // The string is the key under which a loader is registered, so it has to match the type name
    // that is asked for exactly.
    loaders.Register("Model", LoadModel);
    loaders.Register("AnimationClip", LoadAnimationClip);
    loaders.Register("AnimatorController", LoadAnimatorController);
    loaders.Register("PhysicMaterial", LoadPhysicMaterial);
    loaders.Register("Font", LoadFont);
}

}  // namespace engine
