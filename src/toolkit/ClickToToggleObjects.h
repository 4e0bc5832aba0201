#pragma once
// A tap on its collider grows hidden objects to their authored size (once).
#include <vector>

#include "platform/engine/Behaviour.h"
#include "platform/engine/FrameTask.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/TypeBuilder.h"

class ClickToToggleObjects final : public engine::Behaviour {
public:
    static void Describe(engine::TypeBuilder<ClickToToggleObjects>& t);

    /// Editor-set: the objects grown.
    std::vector<engine::Ref<engine::SceneObject>> childGO;
    /// Their authored local scales, taken when it first runs.
    std::vector<engine::Vector3> childGOScale;

    void Start() override;
    void OnMouseDown() override;

private:
    engine::FrameTask Grow(engine::Ref<engine::SceneObject> object, engine::Vector3 target);
};
