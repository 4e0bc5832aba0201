/*
 * Lists the four edge distances as fields for the type builder.
 */
#include "platform/engine/ui/RectOffset.h"

#include "platform/engine/TypeBuilder.h"

namespace engine {

void RectOffset::Describe(TypeBuilder<RectOffset>& t) { PAGELUME_FIELDS(t, left, right, top, bottom); }

}  // namespace engine
