/*
 * Describes a raw image's texture and shown part on top of Graphic's fields.
 */
#include "platform/engine/ui/RawImage.h"

#include "platform/engine/TypeBuilder.h"
#include "platform/engine/render/Texture.h"

namespace engine {

void RawImage::Describe(TypeBuilder<RawImage>& t) {
    t.Base<Graphic>();
    PAGELUME_FIELDS(t, texture, uvRect);
}

}  // namespace engine
