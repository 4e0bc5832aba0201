#pragma once
// Loaders of the content kinds that scenes name beside pictures and sounds:
// glTF models, animation clips (documents or glTF animations), animator
// controllers and physic materials, from bundles and the built-in resources.
namespace engine {

class AssetLoaders;

void RegisterContentAssetLoaders(AssetLoaders& loaders);

}  // namespace engine
