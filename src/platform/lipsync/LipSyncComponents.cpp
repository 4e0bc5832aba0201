#include "platform/lipsync/LipSyncComponents.h"

#include "platform/engine/TypeBuilder.h"
#include "platform/lipsync/BlendShapeBlendSystem.h"
#include "platform/lipsync/LipSync.h"

namespace lipsync {

void RegisterLipSyncComponents(engine::TypeRegistry& registry) {
    registry.Register<BlendSystem>("BlendSystem");
    registry.Register<BlendShapeBlendSystem>("BlendShapeBlendSystem");
    registry.Register<LipSync>("LipSync");
}

}  // namespace lipsync
