/*
 * Maps blendable indices straight onto the blend shapes of the renderer's shared mesh. Reads and
 * writes by index are checked against blendableCount, which is 0 for a dead renderer or one
 * without a mesh, so the range checks also guard the dereferences behind them.
 */
#include "platform/lipsync/BlendShapeBlendSystem.h"

#include "platform/engine/TypeBuilder.h"
#include "platform/engine/render/SkinnedMeshRenderer.h"

namespace lipsync {

void BlendShapeBlendSystem::Describe(engine::TypeBuilder<BlendShapeBlendSystem>& t) {
    t.Base<BlendSystem>();
    PAGELUME_FIELDS(t, characterMesh);
}

void BlendShapeBlendSystem::SetCharacterMesh(engine::SkinnedMeshRenderer* renderer) {
    characterMesh = renderer;
    OnVariableChanged();
}

// isReady is a snapshot: after a mesh is given to the renderer or taken from it, the flag stays as
// it was until this runs again.
void BlendShapeBlendSystem::OnVariableChanged() { isReady = blendableCount() > 0; }

int BlendShapeBlendSystem::blendableCount() const {
    const engine::SkinnedMeshRenderer* renderer = characterMesh.alive();
    return renderer && renderer->sharedMesh ? static_cast<int>(renderer->sharedMesh->blendShapes.size()) : 0;
}

std::string BlendShapeBlendSystem::BlendableName(int index) const {
    if (index < 0 || index >= blendableCount()) return {};
    return characterMesh->sharedMesh->blendShapes[static_cast<std::size_t>(index)].name;
}

void BlendShapeBlendSystem::SetBlendableValue(int index, float value) {
    if (index >= 0 && index < blendableCount()) characterMesh->SetBlendShapeWeight(index, value);
}

float BlendShapeBlendSystem::GetBlendableValue(int index) const {
    return index >= 0 && index < blendableCount() ? characterMesh->GetBlendShapeWeight(index) : 0;
}

}  // namespace lipsync
