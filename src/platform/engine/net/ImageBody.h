#pragma once
// A response body decoded as a picture (PNG, JPEG) once it is complete.
#include "platform/engine/render/DecodedImage.h"
#include "platform/engine/net/MemoryBody.h"

namespace engine {

/// Keeps the raw bytes and, for a complete 200 answer, decodes them on the
/// worker thread so the main thread only takes the pixels.
class ImageBody : public MemoryBody {
public:
    bool End(bool complete, long status) override;

    /// The decoded picture; empty unless the answer was a picture that decoded.
    const DecodedImage& Image() const { return image; }

    /// Frees the bytes and the pixels.
    void ClearImage();

private:
    DecodedImage image;
};

}  // namespace engine
