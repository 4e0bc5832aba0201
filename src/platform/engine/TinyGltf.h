#pragma once
// Private: the glTF reader (tinygltf) as the engine builds it, without its image
// decoding (pictures are decoded by the engine's own texture code). Include only
// from .cpp files; TinyGltf.cpp holds the implementation.
#define TINYGLTF_NO_STB_IMAGE
#define TINYGLTF_NO_STB_IMAGE_WRITE
#define TINYGLTF_NO_EXTERNAL_IMAGE
#include <tiny_gltf.h>

namespace engine {

/// Keeps a picture's bytes undecoded (tinygltf needs some image loader).
bool KeepGltfImageUndecoded(tinygltf::Image* image, int index, std::string* error, std::string* warning, int width,
                            int height, const unsigned char* bytes, int size, void* user);

}  // namespace engine
