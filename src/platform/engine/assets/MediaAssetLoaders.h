#pragma once
// Loaders for the engine's own asset types found in bundles and resources:
// sound clips, video clips, textures, sprites, materials and render textures.
namespace engine {

class AssetLoaders;

/// Registers the loaders of the engine's media asset types.
void RegisterMediaAssetLoaders(AssetLoaders& loaders);

}  // namespace engine
