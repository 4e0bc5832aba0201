#pragma once
// A picture in memory (RGBA, 8 bits a channel, rows from the bottom up as GL
// and texture coordinates count them), uploaded to the GPU when drawn after a
// change. Reads PNG and JPEG; writes PNG.
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "platform/engine/Color.h"
#include "platform/engine/render/Texture.h"

namespace engine {

class Texture2D : public Texture {
public:
    /// A picture of this size filled with one colour.
    Texture2D(int width, int height, Color fill = Color::Clear());
    ~Texture2D() override;

    /// Replaces size and pixels with a PNG or JPEG file's contents; false, the
    /// reason, and the picture unchanged when the bytes are not such a picture
    /// or it is larger than DecodeImage reads.
    bool LoadImage(std::span<const std::uint8_t> encoded, std::string* error = nullptr);
    /// Reads a PNG or JPEG file; null and a reason when it cannot.
    static std::shared_ptr<Texture2D> Load(const std::string& path, std::string* error = nullptr);

    /// One pixel, from the bottom left; reading clamps to the picture, writing
    /// outside it does nothing.
    Color GetPixel(int x, int y) const;
    void SetPixel(int x, int y, Color c);
    /// The RGBA bytes, bottom row first.
    std::span<const std::uint8_t> pixels() const { return pixels_; }
    /// Replaces the pixels (width * height * 4 bytes, bottom row first) and size.
    void SetPixels(int width, int height, std::vector<std::uint8_t> rgba);
    /// Replaces the pixels and size from rows given top first, as picture decoders
    /// and video frames give them; ignored when the sizes do not match.
    void SetPixelsTopFirst(int width, int height, std::span<const std::uint8_t> rgba);
    /// Marks the pixels changed so the next draw uploads them (SetPixel does not).
    void Apply() { dirty_ = true; }

    /// The picture as PNG bytes (top row first, as files hold it).
    std::vector<std::uint8_t> EncodeToPNG() const;
    /// Writes the PNG to a file whole (through a temporary file); false and a
    /// reason on failure, leaving no partial file.
    bool SavePng(const std::string& path, std::string* error = nullptr) const;

    unsigned GpuTexture() override;

private:
    std::vector<std::uint8_t> pixels_;
    unsigned texture_ = 0, generation_ = 0;
    bool dirty_ = true;
};

}  // namespace engine
