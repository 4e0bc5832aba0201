#pragma once
// A headless world with a main camera at the origin looking along +z at a
// 200 x 100 screen, and helpers to build the small scenes toolkit tests need.
#include <gtest/gtest.h>

#include "platform/engine/SceneObject.h"
#include "platform/engine/Transform.h"
#include "platform/engine/physics/BoxCollider.h"
#include "platform/engine/render/Camera.h"
#include "platform/engine/render/Screen.h"
#include "platform/engine/TypeRegistry.h"
#include "support/TestWorld.h"
#include "toolkit/ToolkitComponents.h"

class ToolkitFixture : public testing::Test {
protected:
    static constexpr engine::Vector2 kCentre{100, 50};

    void SetUp() override {
        RegisterToolkitComponents(engine::TypeRegistry::Global());  // operations called by name need it
        engine::Screen::SetSize({200, 100});
        engine::SceneObject& o = engine::CreateObject("Main Camera");
        o.tag = "MainCamera";
        camera = o.AddComponent<engine::Camera>();
    }
    void TearDown() override { engine::Screen::SetSize({540, 960}); }

    /// Adds a component whose fields are set before it is created, as scene loading does.
    template <class T, class Configure>
    T& Add(engine::SceneObject& object, Configure configure) {
        const bool active = object.activeSelf();
        object.SetActive(false);
        T* component = object.AddComponent<T>();
        configure(*component);
        object.SetActive(active);
        return *component;
    }

    /// A box collider at a world position (in front of the camera along +z).
    static engine::SceneObject& Box(const std::string& name, engine::Vector3 position = {0, 0, 5},
                                    engine::Transform* parent = nullptr) {
        engine::SceneObject& o = engine::CreateObject(name, parent);
        o.transform().SetPosition(position);
        o.AddComponent<engine::BoxCollider>()->size = engine::Vector3(1);
        return o;
    }

    TestWorld test;
    engine::Camera* camera = nullptr;
};
