#pragma once
// Places a glTF model in a scene: when created it builds the model's node tree
// (mesh and skinned mesh renderers, bones, blend shapes) under its own object,
// which stands for the model's root, so an animator on the object plays the
// model's animations. Built once: a copy of the object keeps the built tree.
#include <memory>

#include "platform/engine/Component.h"
#include "platform/engine/render/Model.h"

namespace engine {

template <class T>
class TypeBuilder;

class ModelInstance final : public Component {
public:
    /// Editor-set: the model asset.
    std::shared_ptr<Model> model;
    /// Set once the tree is built (saved with copies, so they do not build it twice).
    bool built = false;

    void Awake() override;
    static void Describe(TypeBuilder<ModelInstance>& t);
};

}  // namespace engine
