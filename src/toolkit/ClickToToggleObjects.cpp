/*
 * Start records each object's scale and shrinks it to zero; a tap then starts one growing task per
 * object, using the scale stored at the same index.
 */
#include "toolkit/ClickToToggleObjects.h"

#include <glm/geometric.hpp>

#include "platform/engine/Transform.h"
#include "platform/engine/physics/Collider.h"

void ClickToToggleObjects::Describe(engine::TypeBuilder<ClickToToggleObjects>& t) {
    t.Field("enabled", &ClickToToggleObjects::enabled);
    PAGELUME_FIELDS(t, childGO);
}

void ClickToToggleObjects::Start() {
    childGOScale.clear();
    for (const auto& object : childGO) {
        // A missing object still gets an entry, which keeps the two lists aligned.
        childGOScale.push_back(object ? object->transform().localScale() : engine::Vector3(1));
        if (object) object->transform().SetLocalScale(engine::Vector3(0));
    }
}

void ClickToToggleObjects::OnMouseDown() {
    // Switching the collider off is what limits this to one tap.
    if (auto* collider = sceneObject().GetComponent<engine::Collider>()) collider->SetEnabled(false);
    for (std::size_t i = 0; i < childGO.size() && i < childGOScale.size(); ++i)
        if (childGO[i]) StartTask(Grow(childGO[i], childGOScale[i]));
}

engine::FrameTask ClickToToggleObjects::Grow(engine::Ref<engine::SceneObject> object, engine::Vector3 target) {
    while (object && glm::distance(object->transform().localScale(), target) > 0.01f) {
        // Each frame covers a tenth of what is left, so a scale of 1 takes 49 frames to come
        // within 0.01.
        object->transform().SetLocalScale(glm::mix(object->transform().localScale(), target, 0.1f));
        co_await engine::NextFrame();
    }
}
