#include "platform/engine/audio/AudioComponents.h"

#include "platform/engine/TypeBuilder.h"
#include "platform/engine/assets/AssetLoaders.h"
#include "platform/engine/audio/AudioClip.h"
#include "platform/engine/audio/AudioListener.h"
#include "platform/engine/audio/AudioSource.h"

namespace engine {
namespace {

Result<std::shared_ptr<Asset>> LoadClip(const AssetFile& file) {
    auto clip = AudioClip::Decode(file.name, file.data());
    if (!clip) return Result<std::shared_ptr<Asset>>::Fail(clip.error());
    return Result<std::shared_ptr<Asset>>::Ok(clip.value());
}

}  // namespace

void RegisterAudioComponents(TypeRegistry& registry) {
    registry.Register<AudioSource>("AudioSource");
    registry.Register<AudioListener>("AudioListener");
    AssetLoaders::Global().Register(std::string(AudioClip::StaticAssetType()), LoadClip);
}

}  // namespace engine
