/*
 * Supplies the answers of a system that has no values, and a name search built on the virtual
 * calls.
 */
#include "platform/lipsync/BlendSystem.h"

#include "platform/engine/TypeBuilder.h"

namespace lipsync {

void BlendSystem::Describe(engine::TypeBuilder<BlendSystem>& t) { t.Base<engine::Behaviour>(); }

std::string BlendSystem::BlendableName(int) const { return {}; }

void BlendSystem::SetBlendableValue(int, float) {}

float BlendSystem::GetBlendableValue(int) const { return 0; }

// Linear search; when two blendables share a name, the lower index wins.
int BlendSystem::FindBlendable(std::string_view blendableName) const {
    for (int i = 0; i < blendableCount(); ++i)
        if (BlendableName(i) == blendableName) return i;
    return -1;
}

void BlendSystem::Awake() { OnVariableChanged(); }

}  // namespace lipsync
