/*
 * Lists the three state tints as fields for the type builder.
 */
#include "platform/engine/ui/ColorBlock.h"

#include "platform/engine/TypeBuilder.h"

namespace engine {

void ColorBlock::Describe(TypeBuilder<ColorBlock>& t) { PAGELUME_FIELDS(t, normalColor, pressedColor, disabledColor); }

}  // namespace engine
