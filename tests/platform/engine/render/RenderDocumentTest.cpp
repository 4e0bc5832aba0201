/*
 * Loads a scene from JSON text and checks that component fields arrive as typed values. A frame is
 * run between loading and checking, so the values must also survive the components' first update.
 * The particle system is then played by hand, to show that its settings drive the simulation.
 */
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "platform/engine/SceneDocument.h"
#include "platform/engine/particles/ParticleSystem.h"
#include "platform/engine/render/Camera.h"
#include "platform/engine/render/Light.h"
#include "platform/engine/render/LineRenderer.h"
#include "platform/engine/render/SpriteRenderer.h"
#include "support/TestWorld.h"

namespace {

using namespace engine;

// Scenes are data: the rendering components read their fields from documents.
TEST(RenderDocument, ComponentsAreDescribedByTheirFields) {
    TestWorld test;
    const auto document = Json::parse(R"({"objects": [
      {"name": "Main Camera", "tag": "MainCamera", "components": [
        {"type": "Camera", "fields": {"fieldOfView": 45, "orthographic": false, "clearFlags": 2,
                                      "backgroundColor": [0, 0, 0, 1], "cullingMask": 3, "depth": -1}}]},
      {"name": "Sun", "components": [{"type": "Light", "fields": {"type": 2, "intensity": 0.5, "range": 4}}]},
      {"name": "Wire", "components": [{"type": "LineRenderer", "fields": {
        "positions": [[0, 0, 0], [1, 2, 3]], "startWidth": 0.1, "endColor": [1, 0, 0, 1], "sortingOrder": 2}}]},
      {"name": "Sparks", "components": [{"type": "ParticleSystem", "fields": {"settings": {
        "duration": 2, "loop": false, "startColor": {"min": [0, 1, 0, 1], "max": [0, 1, 0, 1]},
        "startSize": {"min": 0.1, "max": 0.3}, "rateOverTime": 0, "playOnAwake": false,
        "bursts": [{"time": 0.5, "count": 12}], "shape": {"shapeType": 1, "radius": 0.25}}}}]}
    ]})");
    ASSERT_TRUE(LoadSceneDocument(document, "Render"));
    test.RunFrames(1);

    Camera* camera = Camera::main();
    ASSERT_TRUE(camera);
    EXPECT_EQ(camera->fieldOfView, 45);
    // Enums are plain numbers in documents: 2 is SolidColor here and Point for the light, and 1 is
    // Sphere for the particle shape. Renumbering an enum would change what existing documents
    // mean.
    EXPECT_EQ(camera->clearFlags, CameraClearFlags::SolidColor);
    EXPECT_EQ(camera->cullingMask, 3);
    auto* light = FindObject("Sun")->GetComponent<Light>();
    EXPECT_EQ(light->type, LightType::Point);
    EXPECT_EQ(light->range, 4);
    auto* wire = FindObject("Wire")->GetComponent<LineRenderer>();
    EXPECT_EQ(wire->GetPosition(1), Vector3(1, 2, 3));
    EXPECT_EQ(wire->endColor, Color::Red());
    EXPECT_EQ(wire->sortingOrder, 2);
    auto* sparks = FindObject("Sparks")->GetComponent<ParticleSystem>();
    // playOnAwake is false, so the frame already run must not have started it.
    EXPECT_FALSE(sparks->isPlaying());
    EXPECT_EQ(sparks->settings.bursts.at(0).count, 12);
    EXPECT_EQ(sparks->settings.shape.shapeType, ParticleShapeType::Sphere);
    sparks->Play();
    // With a rate of 0, particles come from the burst alone. 0.6 seconds passes the burst's time
    // of 0.5 but stays within the duration of 2, so it fires once and gives 12.
    test.RunFor(0.6);
    EXPECT_EQ(sparks->particleCount(), 12);
    // The range's two ends are the same green, so the result does not depend on a random pick.
    EXPECT_EQ(sparks->simulation().particles()[0].startColor, Color::Green());
}

}  // namespace
