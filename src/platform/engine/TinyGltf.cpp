/*
 * Compiles tinygltf's implementation here and supplies an image loader that copies the encoded
 * bytes and marks them as_is.
 */
#define TINYGLTF_IMPLEMENTATION
#include "platform/engine/TinyGltf.h"

namespace engine {

bool KeepGltfImageUndecoded(tinygltf::Image* image, int, std::string*, std::string*, int, int, const unsigned char* bytes,
                            int size, void*) {
    image->image.assign(bytes, bytes + size);
    image->as_is = true;
    return true;
}

}  // namespace engine
