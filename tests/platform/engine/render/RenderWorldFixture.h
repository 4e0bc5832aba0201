/*
 * Gives rendering tests a world, an offscreen image and short ways to fill a scene, so that a test
 * is mostly objects and pixel checks. SetUp starts the drawing, the Add helpers create objects,
 * and Frame advances the world once before reading the image. A change made after Frame therefore
 * shows in the next call to it. TearDown looks for OpenGL errors in the log and resets settings
 * shared between tests.
 */
#pragma once
// A headless test world whose render system draws into an offscreen image
// (skipped, saying why, when none can be made), with helpers to build scenes.
#include <gtest/gtest.h>

#include "platform/engine/render/Camera.h"
#include "platform/engine/render/Material.h"
#include "platform/engine/render/MeshFilter.h"
#include "platform/engine/render/MeshRenderer.h"
#include "platform/engine/render/QualitySettings.h"
#include "platform/engine/render/RenderSystem.h"
#include "support/TestWorld.h"

class RenderWorldFixture : public testing::Test {
protected:
    // Tests place their probes by this size. At a distance of 10, a view 60 degrees high reaches
    // about 5.77 units up and 3.85 sideways from the centre, which makes 26 pixels a unit.
    static constexpr int width = 200, height = 300;

    void SetUp() override {
        std::string error;
        if (!render().StartOffscreen({width, height}, &error)) GTEST_SKIP() << "no offscreen rendering here: " << error;
    }

    void TearDown() override {
        EXPECT_FALSE(test.log().Contains(engine::LogLevel::Error, "OpenGL error")) << "every frame drew cleanly";
        // These settings are static and outlive the test's world, so values left behind would
        // change later tests in the same process. GoogleTest runs TearDown even when SetUp has
        // skipped the test.
        engine::QualitySettings::SetAntiAliasing(0);
        engine::Shader::Globals().Clear();
    }

    engine::RenderSystem& render() { return test.world().System<engine::RenderSystem>(); }

    /// A camera at (0, 0, -10) looking along +z, clearing to a colour.
    engine::Camera& AddCamera(engine::Color background = engine::Color::Black(), float depth = 0) {
        auto& object = engine::CreateObject("Camera");
        object.transform().SetPosition({0, 0, -10});
        auto* camera = object.AddComponent<engine::Camera>();
        camera->clearFlags = engine::CameraClearFlags::SolidColor;
        camera->backgroundColor = background;
        camera->depth = depth;
        return *camera;
    }

    /// A mesh object with one material.
    engine::MeshRenderer& AddMesh(std::shared_ptr<engine::Mesh> mesh, std::shared_ptr<engine::Material> material,
                                  engine::Vector3 position, engine::Vector3 scale = engine::Vector3(1)) {
        // The mesh's name has to be read here, before the pointer is moved into the filter.
        auto& object = engine::CreateObject(mesh->name);
        object.transform().SetPosition(position);
        object.transform().SetLocalScale(scale);
        object.AddComponent<engine::MeshFilter>()->sharedMesh = std::move(mesh);
        auto* renderer = object.AddComponent<engine::MeshRenderer>();
        renderer->SetSharedMaterial(std::move(material));
        return *renderer;
    }

    static std::shared_ptr<engine::Material> Colored(const char* shader, engine::Color c) {
        auto m = std::make_shared<engine::Material>(shader);
        m->SetColor(c);
        return m;
    }

    /// Draws one frame and reads the screen.
    std::shared_ptr<engine::Texture2D> Frame() {
        test.RunFrames(1);
        return render().ReadScreen();
    }

    // Alpha is not compared, so the alpha of an expected colour has no effect. The default
    // tolerance is about 7 steps of 255.
    static bool Near(engine::Color a, engine::Color b, float tolerance = 0.03f) {
        return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
               std::abs(a.b - b.b) <= tolerance;
    }

    TestWorld test;
};
