/*
 * Registers a pose's bone and its local target with the type builder.
 */
#include "platform/lipsync/BonePose.h"

#include "platform/engine/TypeBuilder.h"

namespace lipsync {

void BonePose::Describe(engine::TypeBuilder<BonePose>& t) { PAGELUME_FIELDS(t, bone, localPosition, localRotation); }

}  // namespace lipsync
