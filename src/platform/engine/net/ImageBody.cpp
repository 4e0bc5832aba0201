/*
 * Decodes the collected bytes once the transfer ends; a cut-short or non-200 answer is skipped
 * without counting as a body failure, leaving the picture empty.
 */
#include "platform/engine/net/ImageBody.h"

#include <span>

namespace engine {

bool ImageBody::End(bool complete, long status) {
    if (!complete || status != 200) return true;
    auto decoded = DecodeImage(std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
    if (!decoded) {
        failure = decoded.error();
        return false;
    }
    image = std::move(decoded).value();
    return true;
}

void ImageBody::ClearImage() {
    Clear();
    image = DecodedImage{};
}

}  // namespace engine
