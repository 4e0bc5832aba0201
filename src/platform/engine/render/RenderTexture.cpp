/*
 * Drawing goes into GPU buffers that are made on the first Framebuffer call and made again when
 * the GPU generation has changed, so an object can be built and sized before a context exists.
 * With more than one sample, draws land in a separate multisampled framebuffer, and GpuTexture and
 * ReadPixels copy it into the plain texture first if MarkDrawn has flagged new contents. The
 * buffers are usable while texture_ is non-zero and generation_ matches the current generation.
 */
#include "platform/engine/render/RenderTexture.h"

#include <algorithm>

#include <epoxy/gl.h>
#include <nlohmann/json.hpp>

#include "platform/engine/Log.h"
#include "platform/engine/render/GraphicsContext.h"

namespace engine {

// Touches no GPU state. Any positive depthBits becomes 24 because Create has a single depth
// format, so 16 and 32 both end up as 24.
RenderTexture::RenderTexture(int width, int height, int depthBits, int antiAliasing)
    : depthBits_(depthBits > 0 ? 24 : 0), samples_(std::clamp(antiAliasing, 1, 8)) {
    width_ = std::max(width, 1);
    height_ = std::max(height, 1);
}

std::shared_ptr<RenderTexture> RenderTexture::FromDocument(const nlohmann::ordered_json& document, std::string* error) {
    auto fail = [&](const std::string& why) -> std::shared_ptr<RenderTexture> {
        if (error) *error = why;
        return nullptr;
    };
    if (!document.is_object()) return fail("a render texture document must be an object");
    // An absent key takes the fallback without a range check. The range is tested as long long
    // before narrowing to int; otherwise 4294967297 could wrap to 1 and pass.
    auto number = [&](const char* key, int fallback, int lo, int hi, int& out) {
        if (!document.contains(key)) return (out = fallback), true;
        const auto& v = document[key];
        if (!v.is_number_integer() || v.get<long long>() < lo || v.get<long long>() > hi) return false;
        out = v.get<int>();
        return true;
    };
    int width = 0, height = 0, depth = 0, samples = 1;
    // The fallback of 0 lies outside the range, so the extra tests for zero are what reject a
    // missing width or height.
    if (!number("width", 0, 1, 16384, width) || !number("height", 0, 1, 16384, height) || width == 0 || height == 0)
        return fail("a render texture needs \"width\" and \"height\" between 1 and 16384");
    if (!number("depth", 0, 0, 32, depth)) return fail("\"depth\" must be 0, 16, 24 or 32 bits");
    // A power of two shares no bit with the number below it: 4 & 3 is 0 and passes, while 6 & 5 is
    // 4 and fails.
    if (!number("antiAliasing", 1, 1, 8, samples) || (samples & (samples - 1)) != 0)
        return fail("\"antiAliasing\" must be 1, 2, 4 or 8 samples");
    return std::make_shared<RenderTexture>(width, height, depth, samples);
}

RenderTexture::~RenderTexture() {
    // Names from an earlier generation may by now belong to other objects in the new context, so
    // they are dropped without being deleted.
    if (generation_ == GpuGeneration()) Destroy();
}

void RenderTexture::Resize(int width, int height) {
    width = std::max(width, 1);
    height = std::max(height, 1);
    if (width == width_ && height == height_) return;
    // Nothing is allocated here: the next Framebuffer call sees texture_ at zero, or an outdated
    // generation, and runs Create with the new size.
    if (generation_ == GpuGeneration()) Destroy();
    width_ = width;
    height_ = height;
}

void RenderTexture::Create() {
    generation_ = GpuGeneration();
    GLint largest = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &largest);
    // The clamped size is written back to width_ and height_, so the resolve and the read-back use
    // the size really allocated. With a limit of 8192, a 10000x500 request becomes 8192x500.
    if (largest > 0 && (width_ > largest || height_ > largest)) {
        LogWarning("render texture '" + name + "' of " + std::to_string(width_) + "x" + std::to_string(height_) +
                   " is larger than the GPU allows; made " + std::to_string(largest) + " pixels a side at most");
        width_ = std::min(width_, largest);
        height_ = std::min(height_, largest);
    }
    glGenTextures(1, &texture_);
    glBindTexture(GL_TEXTURE_2D, texture_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width_, height_, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    ApplySampling(false);
    glGenFramebuffers(1, &framebuffer_);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture_, 0);
    if (samples_ > 1) {
        glGenRenderbuffers(1, &msColor_);
        glBindRenderbuffer(GL_RENDERBUFFER, msColor_);
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples_, GL_RGBA8, width_, height_);
        glGenFramebuffers(1, &msFramebuffer_);
        glBindFramebuffer(GL_FRAMEBUFFER, msFramebuffer_);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, msColor_);
    }
    // Attaches to the framebuffer bound last: the multisampled one when samples_ is above 1, else
    // the plain one. Its sample count has to match the colour attachment's or the framebuffer is
    // incomplete.
    if (depthBits_ > 0) {
        glGenRenderbuffers(1, &depthBuffer_);
        glBindRenderbuffer(GL_RENDERBUFFER, depthBuffer_);
        if (samples_ > 1)
            glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples_, GL_DEPTH24_STENCIL8, width_, height_);
        else
            glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, width_, height_);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, depthBuffer_);
    }
}

void RenderTexture::Destroy() {
    // texture_ stands for the whole set, so a second call, or one before Create, does nothing.
    if (!texture_) return;
    glDeleteFramebuffers(1, &framebuffer_);
    glDeleteTextures(1, &texture_);
    if (depthBuffer_) glDeleteRenderbuffers(1, &depthBuffer_);
    if (msFramebuffer_) glDeleteFramebuffers(1, &msFramebuffer_);
    if (msColor_) glDeleteRenderbuffers(1, &msColor_);
    texture_ = framebuffer_ = depthBuffer_ = msFramebuffer_ = msColor_ = 0;
}

unsigned RenderTexture::Framebuffer() {
    if (GpuGeneration() == 0) return 0;
    // Clearing texture_ alone is enough to force Create. samples_ and depthBits_ never change
    // after construction, so Create overwrites the same set of names that the old context had.
    if (generation_ != GpuGeneration()) texture_ = 0;
    if (!texture_) Create();
    return samples_ > 1 ? msFramebuffer_ : framebuffer_;
}

// Callers go through Framebuffer first so that both framebuffers exist. The flag is set only with
// several samples, so msFramebuffer_ is valid here. Leaves the read and draw bindings changed.
void RenderTexture::Resolve() {
    if (!needsResolve_) return;
    glBindFramebuffer(GL_READ_FRAMEBUFFER, msFramebuffer_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, framebuffer_);
    glBlitFramebuffer(0, 0, width_, height_, 0, 0, width_, height_, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    needsResolve_ = false;
}

unsigned RenderTexture::GpuTexture() {
    if (!Framebuffer()) return 0;
    GLint previous = 0;
    // Resolve rebinds the draw target, so the binding in force just before it is put back
    // afterwards.
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &previous);
    Resolve();
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
    glBindTexture(GL_TEXTURE_2D, texture_);
    ApplySampling(false);
    return texture_;
}

std::shared_ptr<Texture2D> RenderTexture::ReadPixels() {
    if (!Framebuffer()) return nullptr;
    Resolve();
    // Reads framebuffer_, not the result of Framebuffer, because glReadPixels cannot read from a
    // multisampled framebuffer.
    return ReadFramebuffer(framebuffer_, width_, height_);
}

std::shared_ptr<Texture2D> ReadFramebuffer(unsigned framebuffer, int width, int height) {
    // Four bytes per pixel with no row padding: 540x960 takes 2,073,600 bytes. OpenGL returns the
    // bottom row first.
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(width) * height * 4);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    auto picture = std::make_shared<Texture2D>(width, height);
    picture->SetPixels(width, height, std::move(rgba));
    return picture;
}

}  // namespace engine
