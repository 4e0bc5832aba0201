/*
 * Makes VideoPlayer known to a type registry under the name "VideoPlayer".
 */
#include "platform/engine/video/VideoComponents.h"

#include "platform/engine/TypeBuilder.h"
#include "platform/engine/video/VideoPlayer.h"

namespace engine {

void RegisterVideoComponents(TypeRegistry& registry) { registry.Register<VideoPlayer>("VideoPlayer"); }

}  // namespace engine
