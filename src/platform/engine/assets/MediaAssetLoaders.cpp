/*
 * Decodes media files into engine assets and registers one loader for each type name. Textures and
 * sprites go through the same picture decoder, materials and render textures are built from JSON
 * documents, and sounds and videos are handed to their own classes. Failures come back as error
 * results rather than exceptions where JSON is parsed, and nothing is kept between calls.
 */
#include "platform/engine/assets/MediaAssetLoaders.h"

#include <nlohmann/json.hpp>

#include "platform/engine/assets/AssetLoaders.h"
#include "platform/engine/audio/AudioClip.h"
#include "platform/engine/render/Material.h"
#include "platform/engine/render/RenderTexture.h"
#include "platform/engine/render/Sprite.h"
#include "platform/engine/render/Texture2D.h"
#include "platform/engine/video/VideoClip.h"

namespace engine {
namespace {

using Loaded = Result<std::shared_ptr<Asset>>;

// Rewraps a typed result as one of the base Asset type. The error passes through unchanged,
// without the file path that the other loaders here add.
template <class T>
Loaded FromResult(Result<std::shared_ptr<T>> result) {
    return result ? Loaded::Ok(std::move(result).value()) : Loaded::Fail(result.error());
}

std::shared_ptr<Texture2D> DecodeTexture(const AssetFile& file, std::string& error) {
    // LoadImage works on an existing texture, so a 1 by 1 one is made to load into. If decoding
    // fails it is dropped, and the caller gets null with error set.
    auto texture = std::make_shared<Texture2D>(1, 1);
    std::string why;
    if (!texture->LoadImage(file.bytes, &why)) {
        error = file.path + ": " + why;
        return nullptr;
    }
    texture->name = file.name;
    return texture;
}

Loaded LoadTexture(const AssetFile& file) {
    std::string error;
    auto texture = DecodeTexture(file, error);
    // A null texture means that error has been filled in, so one test picks the right result.
    return texture ? Loaded::Ok(texture) : Loaded::Fail(error);
}

// A sprite file is a picture shown whole.
Loaded LoadSprite(const AssetFile& file) {
    std::string error;
    auto texture = DecodeTexture(file, error);
    if (!texture) return Loaded::Fail(error);
    auto sprite = Sprite::Create(texture);
    // The texture already carries the same name from DecodeTexture, so sprite and texture are both
    // named after the file.
    sprite->name = file.name;
    return Loaded::Ok(sprite);
}

Loaded LoadMaterial(const AssetFile& file) {
    // The last argument turns parse exceptions off, and bad text shows up as a discarded value
    // instead.
    const auto document = nlohmann::ordered_json::parse(file.text(), nullptr, false);
    if (document.is_discarded()) return Loaded::Fail(file.path + ": not valid JSON");
    std::string error;
    // The asset source of the file is passed along with the document, which
    // RenderTexture::FromDocument below does without.
    auto material = Material::FromDocument(document, file.assets.get(), &error);
    if (!material) return Loaded::Fail(file.path + ": " + error);
    material->name = file.name;
    return Loaded::Ok(material);
}

Loaded LoadRenderTexture(const AssetFile& file) {
    const auto document = nlohmann::ordered_json::parse(file.text(), nullptr, false);
    if (document.is_discarded()) return Loaded::Fail(file.path + ": not valid JSON");
    std::string error;
    auto texture = RenderTexture::FromDocument(document, &error);
    if (!texture) return Loaded::Fail(file.path + ": " + error);
    texture->name = file.name;
    return Loaded::Ok(texture);
}

}  // namespace

void RegisterMediaAssetLoaders(AssetLoaders& loaders) {
    loaders.Register("AudioClip", [](const AssetFile& f) { return FromResult(AudioClip::Decode(f.name, f.data())); });
    loaders.Register("VideoClip", [](const AssetFile& f) {
        // FromBytes is given a vector of its own, so the file's bytes are copied here, while
        // AudioClip::Decode above gets what data() returns directly.
        return FromResult(VideoClip::FromBytes(f.name, std::vector<std::byte>(f.data().begin(), f.data().end())));
    });
    loaders.Register("Texture", LoadTexture);
    loaders.Register("Sprite", LoadSprite);
    loaders.Register("Material", LoadMaterial);
    loaders.Register("RenderTexture", LoadRenderTexture);
}

}  // namespace engine
