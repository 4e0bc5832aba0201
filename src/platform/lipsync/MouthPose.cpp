/*
 * Lists the pose's fields for the engine's type description.
 */
#include "platform/lipsync/MouthPose.h"

#include "platform/engine/TypeBuilder.h"

namespace lipsync {

void MouthPose::Describe(engine::TypeBuilder<MouthPose>& t) { PAGELUME_FIELDS(t, shape, blendables, bones); }

}  // namespace lipsync
