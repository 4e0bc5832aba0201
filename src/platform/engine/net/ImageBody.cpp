#include "platform/engine/net/ImageBody.h"

#include <stb_image.h>

#include <climits>
#include <cstring>
#include <memory>

namespace engine {

bool ImageBody::End(bool complete, long status) {
    if (!complete || status != 200) return true;
    if (bytes.size() > static_cast<std::size_t>(INT_MAX)) {
        failure = "image too large to decode";
        return false;
    }
    int width = 0, height = 0, channels = 0;
    std::unique_ptr<stbi_uc, void (*)(void*)> pixels(
        stbi_load_from_memory(reinterpret_cast<const stbi_uc*>(bytes.data()), static_cast<int>(bytes.size()),
                              &width, &height, &channels, 4),
        stbi_image_free);
    if (!pixels) {
        failure = std::string("cannot decode image: ") + stbi_failure_reason();
        return false;
    }
    image.width = width;
    image.height = height;
    image.pixels.assign(pixels.get(), pixels.get() + static_cast<std::size_t>(width) * height * 4);
    return true;
}

void ImageBody::ClearImage() {
    Clear();
    image = DecodedImage{};
}

}  // namespace engine
