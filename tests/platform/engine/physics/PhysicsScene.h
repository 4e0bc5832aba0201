#pragma once
// Small scenes for physics tests: boxes and spheres with or without bodies.
#include <string>

#include "platform/engine/SceneObject.h"
#include "platform/engine/physics/BoxCollider.h"
#include "platform/engine/physics/Rigidbody.h"
#include "platform/engine/physics/SphereCollider.h"

namespace physics_test {

inline engine::SceneObject& Box(const std::string& name, engine::Vector3 position, engine::Vector3 size,
                                engine::Transform* parent = nullptr) {
    engine::SceneObject& o = engine::CreateObject(name, parent);
    o.transform().SetPosition(position);
    o.AddComponent<engine::BoxCollider>()->size = size;  // taken up at the next step or cast
    return o;
}

inline engine::SceneObject& Ball(const std::string& name, engine::Vector3 position, float radius = 0.5f) {
    engine::SceneObject& o = engine::CreateObject(name);
    o.transform().SetPosition(position);
    o.AddComponent<engine::SphereCollider>()->radius = radius;
    o.AddComponent<engine::Rigidbody>();
    return o;
}

}  // namespace physics_test
