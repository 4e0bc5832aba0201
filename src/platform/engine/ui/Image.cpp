/*
 * Describes an image's picture and fill share on top of what Graphic describes.
 */
#include "platform/engine/ui/Image.h"

#include "platform/engine/TypeBuilder.h"
#include "platform/engine/render/Sprite.h"

namespace engine {

void Image::Describe(TypeBuilder<Image>& t) {
    t.Base<Graphic>();
    PAGELUME_FIELDS(t, sprite, fillAmount);
}

}  // namespace engine
