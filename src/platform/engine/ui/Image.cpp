#include "platform/engine/ui/Image.h"

namespace engine {

void Image::Describe(TypeBuilder<Image>& t) {
    t.Base<Graphic>();
    PAGELUME_FIELDS(t, sprite);
}

}  // namespace engine
