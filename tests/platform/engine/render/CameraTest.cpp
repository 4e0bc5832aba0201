/*
 * Checks the camera's conversions between screen, viewport and world, its projection modes, and
 * how the main camera is chosen, without drawing anything. The fixture sets a 200 x 300 screen and
 * a camera 10 units behind the origin, so expected points follow from the lens by simple
 * trigonometry.
 */
#include "platform/engine/render/Camera.h"

#include <gtest/gtest.h>

#include "platform/engine/render/Screen.h"
#include "support/TestWorld.h"

namespace {

using namespace engine;

void ExpectNear(Vector3 a, Vector3 b, float tolerance = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, tolerance);
    EXPECT_NEAR(a.y, b.y, tolerance);
    EXPECT_NEAR(a.z, b.z, tolerance);
}

class CameraTest : public testing::Test {
protected:
    void SetUp() override {
        Screen::SetSize({200, 300});
        auto& object = CreateObject("Camera");
        object.transform().SetPosition({0, 0, -10});
        camera = object.AddComponent<Camera>();
    }
    TestWorld test;
    Camera* camera = nullptr;
};

TEST_F(CameraTest, ConvertsBetweenScreenAndWorldHeadless) {
    ExpectNear(camera->WorldToScreenPoint({0, 0, 0}), {100, 150, 10});
    ExpectNear(camera->ScreenToWorldPoint({100, 150, 10}), {0, 0, 0});
    // Half the visible height at depth 10 is 10 x tan(30), about 5.77; the width follows the
    // screen's 200 / 300, giving about 3.85 to each side.
    const float halfHeight = 10 * std::tan(glm::radians(30.0f));
    ExpectNear(camera->ScreenToWorldPoint({100, 300, 10}), {0, halfHeight, 0});
    ExpectNear(camera->ViewportToWorldPoint({1, 0.5f, 10}), {halfHeight * 200 / 300, 0, 0});
    // All three points lie in front of the camera at z -10, where the conversion can be undone.
    for (const Vector3 p : {Vector3(1, 2, 3), Vector3(-4, 0.5f, 20), Vector3(0.1f, -3, -5)})
        ExpectNear(camera->ScreenToWorldPoint(camera->WorldToScreenPoint(p)), p, 1e-2f);

    const Ray ray = camera->ScreenPointToRay({100, 150, 0});
    ExpectNear(ray.direction, {0, 0, 1});
    // The ray starts on the near plane, not at the camera itself.
    ExpectNear(ray.origin, {0, 0, -10 + camera->nearClipPlane});

    camera->transform().SetEulerAngles({0, 90, 0});  // now looking along +x
    ExpectNear(camera->WorldToScreenPoint({10, 0, -10}), {100, 150, 10});
    // Facing +x, the camera has +z on its left, and z -5 is on that side of its own -10.
    EXPECT_LT(camera->WorldToScreenPoint({10, 0, -5}).x, 100) << "what lies to its left is left on screen";
}

TEST_F(CameraTest, OrthographicAndCustomProjections) {
    camera->orthographic = true;
    camera->orthographicSize = 5;
    // Without perspective the depth does not affect x and y: half the height is 5, half the width
    // 5 x 200 / 300.
    ExpectNear(camera->ScreenToWorldPoint({200, 300, 5}), {5 * 200.0f / 300, 5, -5});
    ExpectNear(camera->ScreenPointToRay({0, 0, 0}).direction, {0, 0, 1});

    const Matrix4x4 fromFields = camera->projectionMatrix();
    Matrix4x4 tracker = fromFields;
    tracker[2][0] = 0.1f;  // an off-centre projection, as a tracker's camera gives
    camera->SetProjectionMatrix(tracker);
    camera->orthographicSize = 9;
    EXPECT_EQ(camera->projectionMatrix(), tracker) << "fields no longer change a projection set by code";
    camera->ResetProjectionMatrix();
    // Back to a matrix built from the fields, where the size is still 9, so it differs from the
    // saved one until 5 is restored.
    EXPECT_NE(camera->projectionMatrix(), fromFields);
    camera->orthographicSize = 5;
    EXPECT_EQ(camera->projectionMatrix(), fromFields);
}

TEST_F(CameraTest, MainIsTheFirstEnabledCameraTaggedMain) {
    // The fixture's camera exists and is enabled but has no main tag, so it does not count.
    EXPECT_EQ(Camera::main(), nullptr);
    auto& second = CreateObject("Second");
    second.tag = "MainCamera";
    auto* other = second.AddComponent<Camera>();
    EXPECT_EQ(Camera::main(), other);
    other->SetEnabled(false);
    EXPECT_EQ(Camera::main(), nullptr);
    // Puts the fixture's camera after the other although it was created first, so the list below
    // cannot pass by order of creation.
    camera->depth = 5;
    other->SetEnabled(true);
    EXPECT_EQ(Camera::allCameras(), (std::vector<Camera*>{other, camera})) << "drawing order is by depth";
}

}  // namespace
