/*
 * Keeps the newest picture and uploads it when the GL texture is next asked for. SetPixels makes
 * no GL calls; GpuTexture does that work and needs a current generation. A picture replaced before
 * its upload is never uploaded, so pictures() can stay ahead of uploads().
 */
#include "platform/engine/render/StreamTexture.h"

#include <epoxy/gl.h>

#include "platform/engine/render/GraphicsContext.h"

namespace engine {
namespace {

GLenum FormatOf(int channels) { return channels == 1 ? GL_RED : channels == 3 ? GL_RGB : GL_RGBA; }
GLenum InternalFormatOf(int channels) { return channels == 1 ? GL_R8 : channels == 3 ? GL_RGB8 : GL_RGBA8; }

}  // namespace

StreamTexture::~StreamTexture() {
    if (texture_ && generation_ == GpuGeneration()) glDeleteTextures(1, &texture_);
}

void StreamTexture::SetPixels(int width, int height, int channels, std::shared_ptr<const std::uint8_t> rows) {
    // Checked before anything is stored, so a rejected picture leaves the earlier one waiting.
    if (width <= 0 || height <= 0 || !rows || (channels != 1 && channels != 3 && channels != 4)) return;
    width_ = width;
    height_ = height;
    channels_ = channels;
    waiting_ = std::move(rows);
    ++pictures_;
}

unsigned StreamTexture::GpuTexture() {
    if (GpuGeneration() == 0) return 0;
    if (generation_ != GpuGeneration()) {
        // The old name belongs to another generation. Zeroed sizes make the next upload allocate
        // storage instead of updating it.
        texture_ = 0;
        allocatedWidth_ = allocatedHeight_ = allocatedChannels_ = 0;
        generation_ = GpuGeneration();
    }
    if (!texture_) glGenTextures(1, &texture_);
    glBindTexture(GL_TEXTURE_2D, texture_);
    if (waiting_) {
        // Rows are packed, while GL by default expects them to start at multiples of 4: five RGB
        // pixels take 15 bytes, not 16.
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        const GLenum format = FormatOf(channels_);
        if (allocatedWidth_ == width_ && allocatedHeight_ == height_ && allocatedChannels_ == channels_) {
            glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, width_, height_, format, GL_UNSIGNED_BYTE, waiting_.get());
        } else {
            glTexImage2D(GL_TEXTURE_2D, 0, static_cast<GLint>(InternalFormatOf(channels_)), width_, height_, 0, format,
                         GL_UNSIGNED_BYTE, waiting_.get());
            // A grey picture samples as grey in every colour channel.
            const GLint green = channels_ == 1 ? GL_RED : GL_GREEN, blue = channels_ == 1 ? GL_RED : GL_BLUE;
            // Set for colour pictures too, since the same texture may have held a grey one before.
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_G, green);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_B, blue);
            allocatedWidth_ = width_, allocatedHeight_ = height_, allocatedChannels_ = channels_;
        }
        // GL has copied the bytes by the time the upload call returns, so the share can be let go.
        waiting_.reset();
        ++uploads_;
    }
    ApplySampling(false);
    return texture_;
}

}  // namespace engine
