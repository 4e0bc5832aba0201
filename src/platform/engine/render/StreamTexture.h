#pragma once
// A picture replaced every frame or so (a camera or video frame): 8-bit grey, RGB
// or RGBA rows handed over without a copy and uploaded into the same GL texture in
// place while the size and format hold. Rows are stored as given, top row first,
// so texture coordinate v = 0 is the picture's top.
#include <cstdint>
#include <memory>

#include "platform/engine/render/Texture.h"

namespace engine {

class StreamTexture : public Texture {
public:
    StreamTexture() { width_ = height_ = 1; }
    ~StreamTexture() override;

    /// The next picture: width * height * channels bytes (1, 3 or 4 channels),
    /// rows packed top first. The bytes are kept until the next draw uploads them;
    /// a picture of another layout is ignored.
    void SetPixels(int width, int height, int channels, std::shared_ptr<const std::uint8_t> rows);

    /// Pictures handed over so far (a new one is waiting while this is above uploads()).
    std::uint64_t pictures() const { return pictures_; }
    /// Pictures uploaded so far.
    std::uint64_t uploads() const { return uploads_; }

    unsigned GpuTexture() override;

private:
    std::shared_ptr<const std::uint8_t> waiting_;
    int channels_ = 4, allocatedWidth_ = 0, allocatedHeight_ = 0, allocatedChannels_ = 0;
    unsigned texture_ = 0, generation_ = 0;
    std::uint64_t pictures_ = 0, uploads_ = 0;
};

}  // namespace engine
