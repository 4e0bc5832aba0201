#include "platform/engine/render/FullScreenPass.h"

namespace engine {

void FullScreenPass::Describe(TypeBuilder<FullScreenPass>& t) {
    t.Field("enabled", &FullScreenPass::enabled);
    PAGELUME_FIELDS(t, material);
}

}  // namespace engine
