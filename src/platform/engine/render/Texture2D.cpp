/*
 * Keeps a picture's bytes in memory as the master copy and mirrors them to a GL texture on demand.
 * Loading decodes a file, flips its rows to bottom first and hands them to SetPixels, which marks
 * the picture dirty; GpuTexture uploads dirty pixels when next asked. Saving runs the other way,
 * flipping a copy back before encoding. The byte count stays width * height * 4 throughout, which
 * pixel access and the upload both rely on.
 */
#include "platform/engine/render/Texture2D.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>

#include <epoxy/gl.h>
#include <stb_image_write.h>

#include "platform/engine/render/DecodedImage.h"
#include "platform/engine/render/GraphicsContext.h"

namespace engine {
namespace {

std::uint8_t ToByte(float v) { return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); }

// Reverses the order of rows (files are top row first, GL bottom row first), in place.
std::vector<std::uint8_t> FlipRows(std::vector<std::uint8_t> rgba, int width, int height) {
    const std::size_t row = static_cast<std::size_t>(width) * 4;
    // Each step swaps a row with its mirror, so going past half the height would undo the flip.
    // With 5 rows, 0 and 4 then 1 and 3 change places and row 2 stays.
    for (int y = 0; y < height / 2; ++y)
        std::swap_ranges(rgba.begin() + row * y, rgba.begin() + row * (y + 1), rgba.begin() + row * (height - 1 - y));
    return rgba;
}

}  // namespace

Texture2D::Texture2D(int width, int height, Color fill) {
    width_ = std::max(width, 1);
    height_ = std::max(height, 1);
    pixels_.resize(static_cast<std::size_t>(width_) * height_ * 4);
    const std::uint8_t rgba[4] = {ToByte(fill.r), ToByte(fill.g), ToByte(fill.b), ToByte(fill.a)};
    for (std::size_t i = 0; i < pixels_.size(); ++i) pixels_[i] = rgba[i % 4];
}

Texture2D::~Texture2D() {
    // A texture name means something only in the context generation that made it; in a later one
    // the same number may belong to another texture, so it is dropped without a delete.
    if (texture_ && generation_ == GpuGeneration()) glDeleteTextures(1, &texture_);
}

bool Texture2D::LoadImage(std::span<const std::uint8_t> encoded, std::string* error) {
    auto decoded = DecodeImage(encoded);
    if (!decoded) {
        if (error) *error = decoded.error();
        return false;
    }
    DecodedImage image = std::move(decoded).value();
    SetPixels(image.width, image.height, FlipRows(std::move(image.pixels), image.width, image.height));
    return true;
}

std::shared_ptr<Texture2D> Texture2D::Load(const std::string& path, std::string* error) {
    std::ifstream in(path, std::ios::binary);
    const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // A one-pixel placeholder, replaced in full by LoadImage when decoding succeeds.
    auto texture = std::make_shared<Texture2D>(1, 1);
    // This reason stands only when no bytes were read, because LoadImage is then not called; a
    // decoding failure overwrites it.
    std::string why = "missing or empty";
    if (bytes.empty() || !texture->LoadImage(bytes, &why)) {
        if (error) *error = "'" + path + "' is not a readable PNG or JPEG picture: " + why;
        return nullptr;
    }
    texture->name = std::filesystem::path(path).stem().string();
    return texture;
}

Color Texture2D::GetPixel(int x, int y) const {
    x = std::clamp(x, 0, width_ - 1);
    y = std::clamp(y, 0, height_ - 1);
    const std::uint8_t* p = &pixels_[(static_cast<std::size_t>(y) * width_ + x) * 4];
    return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
}

void Texture2D::SetPixel(int x, int y, Color c) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    std::uint8_t* p = &pixels_[(static_cast<std::size_t>(y) * width_ + x) * 4];
    p[0] = ToByte(c.r);
    p[1] = ToByte(c.g);
    p[2] = ToByte(c.b);
    p[3] = ToByte(c.a);
}

void Texture2D::SetPixels(int width, int height, std::vector<std::uint8_t> rgba) {
    // Input of the wrong length is ignored whole, leaving size, pixels and dirty mark as they
    // were.
    if (width <= 0 || height <= 0 || rgba.size() != static_cast<std::size_t>(width) * height * 4) return;
    width_ = width;
    height_ = height;
    pixels_ = std::move(rgba);
    dirty_ = true;
}

void Texture2D::SetPixelsTopFirst(int width, int height, std::span<const std::uint8_t> rgba) {
    // Checked here as well as in SetPixels because FlipRows computes its row positions from width
    // and height and would run past a shorter buffer.
    if (width <= 0 || height <= 0 || rgba.size() != static_cast<std::size_t>(width) * height * 4) return;
    SetPixels(width, height, FlipRows({rgba.begin(), rgba.end()}, width, height));
}

std::vector<std::uint8_t> Texture2D::EncodeToPNG() const {
    const std::vector<std::uint8_t> topFirst = FlipRows(pixels_, width_, height_);
    std::vector<std::uint8_t> png;
    stbi_write_png_to_func(
        [](void* context, void* data, int size) {
            auto* out = static_cast<std::vector<std::uint8_t>*>(context);
            // Appends, so the result is right however many pieces the encoder delivers; if it
            // delivers none, the result stays empty and SavePng takes that as failure.
            out->insert(out->end(), static_cast<std::uint8_t*>(data), static_cast<std::uint8_t*>(data) + size);
        },
        &png, width_, height_, 4, topFirst.data(), width_ * 4);
    return png;
}

bool Texture2D::SavePng(const std::string& path, std::string* error) const {
    const std::vector<std::uint8_t> png = EncodeToPNG();
    // The temporary file sits beside the target, so the rename stays within one directory and an
    // existing picture is kept until the new one is written.
    const std::string temporary = path + ".partial";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
        if (!png.empty() && out.good()) {
            out.close();
            std::error_code ec;
            std::filesystem::rename(temporary, path, ec);
            if (!ec) return true;
        }
    }
    // Reached when encoding, writing or renaming failed. The stream's scope has ended, so the file
    // is closed before it is removed.
    std::error_code ignored;
    std::filesystem::remove(temporary, ignored);
    if (error) *error = "cannot write picture '" + path + "'";
    return false;
}

unsigned Texture2D::GpuTexture() {
    if (GpuGeneration() == 0) return 0;
    // A new context generation knows nothing of the old texture, so its name is forgotten and a
    // fresh one made below, with a full upload from memory.
    if (generation_ != GpuGeneration()) {
        texture_ = 0;
        generation_ = GpuGeneration();
    }
    if (!texture_) {
        glGenTextures(1, &texture_);
        dirty_ = true;
    }
    glBindTexture(GL_TEXTURE_2D, texture_);
    if (dirty_) {
        // Rows are packed without padding, while the alignment is context state that other uploads
        // may have changed: at 8, a 3-pixel row of 12 bytes would be read as 16.
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width_, height_, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels_.data());
        if (filterMode == FilterMode::Trilinear) glGenerateMipmap(GL_TEXTURE_2D);
        dirty_ = false;
    }
    // Set on every call, not just after an upload, so a changed wrapMode takes effect without
    // touching the pixels.
    ApplySampling(filterMode == FilterMode::Trilinear);
    return texture_;
}

}  // namespace engine
