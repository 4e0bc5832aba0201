/*
 * Translates the filter and wrap settings into GL parameters of whichever 2D texture is bound, so
 * the caller has to bind its texture first.
 */
#include "platform/engine/render/Texture.h"

#include <epoxy/gl.h>

namespace engine {

void Texture::ApplySampling(bool hasMipmaps) const {
    const GLint mag = filterMode == FilterMode::Point ? GL_NEAREST : GL_LINEAR;
    // GL treats a texture as incomplete when its minifying filter needs mipmaps it lacks, so
    // Trilinear without mipmaps falls back to plain linear.
    const GLint min = filterMode == FilterMode::Point        ? GL_NEAREST
                      : filterMode == FilterMode::Bilinear || !hasMipmaps ? GL_LINEAR
                                                                         : GL_LINEAR_MIPMAP_LINEAR;
    const GLint wrap = wrapMode == TextureWrapMode::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, mag);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, min);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
}

}  // namespace engine
