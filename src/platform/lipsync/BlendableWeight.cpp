/*
 * Registers a blendable weight's name and weight with the type builder.
 */
#include "platform/lipsync/BlendableWeight.h"

#include "platform/engine/TypeBuilder.h"

namespace lipsync {

void BlendableWeight::Describe(engine::TypeBuilder<BlendableWeight>& t) { PAGELUME_FIELDS(t, blendable, weight); }

}  // namespace lipsync
