#pragma once
// Base of everything a shader samples: a size, filtering and wrapping, and a GL
// texture made in the current context on first use.
#include <string>

#include "platform/engine/Asset.h"

namespace engine {

enum class FilterMode { Point, Bilinear, Trilinear };
enum class TextureWrapMode { Repeat, Clamp };

class Texture : public Asset {
public:
    std::string_view AssetType() const override { return "Texture"; }

    FilterMode filterMode = FilterMode::Bilinear;
    TextureWrapMode wrapMode = TextureWrapMode::Clamp;

    int width() const { return width_; }
    int height() const { return height_; }

    /// The GL texture holding the current pixels (made or refreshed as needed);
    /// 0 without a context.
    virtual unsigned GpuTexture() = 0;

protected:
    /// Applies filterMode and wrapMode to the bound 2D texture.
    void ApplySampling(bool hasMipmaps) const;

    int width_ = 0, height_ = 0;
};

}  // namespace engine
