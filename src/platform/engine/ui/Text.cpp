#include "platform/engine/ui/Text.h"

namespace engine {

void Text::Describe(TypeBuilder<Text>& t) {
    t.Base<Graphic>();
    PAGELUME_FIELDS(t, text, fontSize);
}

}  // namespace engine
