#pragma once
// A context without a visible window: EGL on Mesa's surfaceless platform, or a
// hidden SDL window when EGL cannot start but a display exists. The screen image
// is a framebuffer of its own, read back for screenshots.
#include <memory>
#include <string>

#include "platform/engine/render/GraphicsContext.h"

namespace engine {

class OffscreenContext : public GraphicsContext {
public:
    /// Creates and makes current an offscreen context; nullptr and a reason on failure.
    static std::unique_ptr<OffscreenContext> Create(int width, int height, std::string* error);
    ~OffscreenContext() override;

    void MakeCurrent() override;
    void Present() override {}
    glm::ivec2 DrawableSize() const override { return size_; }
    unsigned ScreenFramebuffer() const override { return framebuffer_; }
    void Resize(int width, int height) override;

    /// The EGL or SDL objects underneath (opaque).
    struct Platform;

private:
    explicit OffscreenContext(std::unique_ptr<Platform> platform);
    void CreateFramebuffer();
    void DeleteFramebuffer();

    std::unique_ptr<Platform> platform_;
    glm::ivec2 size_{0, 0};
    unsigned framebuffer_ = 0, color_ = 0, depth_ = 0;
};

}  // namespace engine
