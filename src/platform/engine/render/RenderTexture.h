#pragma once
// A texture that cameras and command lists draw into: a colour texture, an
// optional depth buffer and optional multisampling (resolved into the colour
// texture when it is sampled or read).
#include <memory>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "platform/engine/render/Texture.h"
#include "platform/engine/render/Texture2D.h"

namespace engine {

class RenderTexture : public Texture {
public:
    /// depthBits: 0 for none, else 24; antiAliasing: samples per pixel (1, 2, 4 or 8).
    RenderTexture(int width, int height, int depthBits = 24, int antiAliasing = 1);
    ~RenderTexture() override;
    RenderTexture(const RenderTexture&) = delete;
    RenderTexture& operator=(const RenderTexture&) = delete;
    std::string_view AssetType() const override { return "RenderTexture"; }
    /// A render texture from a document: {"width", "height", "depth": 0 | 24,
    /// "antiAliasing": 1 | 2 | 4 | 8}; null and a reason when it is malformed.
    static std::shared_ptr<RenderTexture> FromDocument(const nlohmann::ordered_json& document, std::string* error);

    int depth() const { return depthBits_; }
    int antiAliasing() const { return samples_; }
    /// Changes the size (the GPU buffers are made anew).
    void Resize(int width, int height);

    /// The framebuffer to draw into (made on first use); 0 without a context.
    unsigned Framebuffer();
    /// Marks the contents changed by drawing, so sampling resolves them first.
    void MarkDrawn() { needsResolve_ = samples_ > 1; }
    unsigned GpuTexture() override;
    /// Reads the pixels back into a picture.
    std::shared_ptr<Texture2D> ReadPixels();

private:
    void Create();
    void Destroy();
    void Resolve();

    int depthBits_, samples_;
    unsigned generation_ = 0;
    unsigned texture_ = 0, framebuffer_ = 0, depthBuffer_ = 0;
    unsigned msFramebuffer_ = 0, msColor_ = 0;
    bool needsResolve_ = false;
};

/// Reads the framebuffer bound for reading (size given) into a picture.
std::shared_ptr<Texture2D> ReadFramebuffer(unsigned framebuffer, int width, int height);

}  // namespace engine
