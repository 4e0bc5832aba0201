/*
 * Makes the lip-sync types known to the engine under fixed string names. The components go into
 * the registry passed in, while the clip loader goes into the global loader table whichever
 * registry was given.
 */
#include "platform/lipsync/LipSyncComponents.h"

#include "platform/engine/TypeBuilder.h"
#include "platform/engine/assets/AssetLoaders.h"
#include "platform/lipsync/BlendShapeBlendSystem.h"
#include "platform/lipsync/LipSync.h"
#include "platform/lipsync/LipSyncClip.h"

namespace lipsync {

void RegisterLipSyncComponents(engine::TypeRegistry& registry) {
    registry.Register<BlendSystem>("BlendSystem");
    registry.Register<BlendShapeBlendSystem>("BlendShapeBlendSystem");
    registry.Register<LipSync>("LipSync");
    // Lip-sync clips load from bundles and resources like any other asset.
    engine::AssetLoaders::Global().Register(std::string(LipSyncClip::kAssetType), [](const engine::AssetFile& file) {
        auto clip = LipSyncClip::FromDocument(file.name, file.text(), file.readFile);
        using Loaded = engine::Result<std::shared_ptr<engine::Asset>>;
        // Rewrapped because a result holding a clip pointer is a different type from one holding a
        // base asset pointer.
        return clip ? Loaded::Ok(clip.value()) : Loaded::Fail(clip.error());
    });
}

}  // namespace lipsync
