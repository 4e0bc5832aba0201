#pragma once
// A blend system that moves a skinned mesh's blend shapes: its blendable
// values are the mesh's blend shapes, by their names, weighted 0 to 100.
#include "platform/engine/Ref.h"
#include "platform/lipsync/BlendSystem.h"

namespace engine {
class SkinnedMeshRenderer;
}

namespace lipsync {

class BlendShapeBlendSystem : public BlendSystem {
public:
    /// Editor-set: the renderer of the face; change it at run time through SetCharacterMesh.
    engine::Ref<engine::SkinnedMeshRenderer> characterMesh;

    /// Sets the face's renderer and checks it again.
    void SetCharacterMesh(engine::SkinnedMeshRenderer* renderer);

    /// Ready when the renderer is set and its mesh has blend shapes.
    void OnVariableChanged() override;
    int blendableCount() const override;
    std::string BlendableName(int index) const override;
    void SetBlendableValue(int index, float value) override;
    float GetBlendableValue(int index) const override;

    static void Describe(engine::TypeBuilder<BlendShapeBlendSystem>& t);
};

}  // namespace lipsync
