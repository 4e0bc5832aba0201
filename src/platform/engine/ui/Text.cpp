#include "platform/engine/ui/Text.h"

#include "platform/engine/TypeBuilder.h"

namespace engine {

void Text::Describe(TypeBuilder<Text>& t) {
    t.Base<Graphic>();
    PAGELUME_FIELDS(t, text, fontSize, alignment);
}

}  // namespace engine
