/*
 * Sets up the process-wide engine state (data path, offline flag, component types) before creating
 * a world on a virtual clock, and turns gestures into input events followed by frames. Each helper
 * feeds its events first and then runs frames, since events take effect only at a frame's start.
 * Helpers that take an object name find its screen point through ScreenPointOf and pass it to
 * Click or Tap.
 */
#include "support/TestWorld.h"

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <tuple>
#include <utility>

#include "platform/engine/Application.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/TypeRegistry.h"
#include "platform/engine/render/Camera.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/EventSystem.h"
#include "platform/engine/ui/RectTransform.h"

std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

void WriteFile(const std::filesystem::path& path, const std::string& content) {
    // A bare file name has no parent, and create_directories is skipped for it.
    if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << content;
}

TestWorld::TestWorld(bool silentLog) : log_(silentLog) {
    std::string pattern = (std::filesystem::temp_directory_path() / "pagelume-test-XXXXXX").string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a temporary data folder");
    dataPath_ = pattern;
    // These settings are global, so a new TestWorld replaces those of an earlier one; two at the
    // same time would share the later data path.
    engine::Application::SetPersistentDataPath(dataPath_.string());
    engine::Application::SetForcedOffline(false);
    engine::RegisterEngineComponents(engine::TypeRegistry::Global());
    auto clock = std::make_unique<engine::VirtualClock>();
    // The plain pointer is taken before the world gets ownership, and is valid only as long as the
    // world lives.
    clock_ = clock.get();
    world_ = std::make_unique<engine::World>(std::move(clock));
}

TestWorld::~TestWorld() {
    // The world goes first, so whatever it does while shutting down still finds the data folder
    // and the log capture.
    world_.reset();
    std::error_code error;
    std::filesystem::remove_all(dataPath_, error);
}

void TestWorld::PressBack() {
    input().PressKey(engine::KeyCode::Escape);
    input().ReleaseKey(engine::KeyCode::Escape);
    // Two frames, because the press and the release show on separate frames.
    RunFrames(2);
}

void TestWorld::Click(engine::Vector2 screenPoint) {
    input().MovePointer(screenPoint);
    input().PressPointer(0);
    input().ReleasePointer(0);
    RunFrames(2);
}

void TestWorld::Tap(engine::Vector2 screenPoint, int fingerId) {
    input().BeginTouch(fingerId, screenPoint);
    input().EndTouch(fingerId, screenPoint);
    RunFrames(2);
}

// From x = 0 to 10 in 4 steps the pointer visits 2.5, 5, 7.5 and 10, a frame each. The press gets
// its own frame at the start point. With steps 0 it is released where it was pressed.
void TestWorld::Drag(engine::Vector2 from, engine::Vector2 to, int steps) {
    input().MovePointer(from);
    input().PressPointer(0);
    RunFrames(1);
    for (int i = 1; i <= steps; ++i) {
        input().MovePointer(from + (to - from) * (static_cast<float>(i) / static_cast<float>(steps)));
        RunFrames(1);
    }
    input().ReleasePointer(0);
    RunFrames(1);
}

void TestWorld::HoldTouch(engine::Vector2 screenPoint, int fingerId) {
    input().BeginTouch(fingerId, screenPoint);
    RunFrames(1);
}

void TestWorld::MoveTouch(engine::Vector2 screenPoint, int fingerId) {
    input().MoveTouch(fingerId, screenPoint);
    RunFrames(1);
}

void TestWorld::LiftTouch(engine::Vector2 screenPoint, int fingerId) {
    input().EndTouch(fingerId, screenPoint);
    RunFrames(1);
}

void TestWorld::CancelTouch(int fingerId) {
    input().CancelTouch(fingerId);
    RunFrames(1);
}

// Unlike Drag, the lift carries its own position, so with steps 0 the finger still ends at the
// target.
void TestWorld::TouchDrag(engine::Vector2 from, engine::Vector2 to, int steps, int fingerId) {
    HoldTouch(from, fingerId);
    for (int i = 1; i <= steps; ++i) MoveTouch(from + (to - from) * (static_cast<float>(i) / static_cast<float>(steps)), fingerId);
    LiftTouch(to, fingerId);
}

// The fingers, ids 0 and 1, lie level on either side of the centre, each half the distance away:
// about x = 100, going from 40 to 80 moves them from 80 and 120 to 60 and 140.
void TestWorld::Pinch(engine::Vector2 centre, float fromDistance, float toDistance, int steps) {
    const auto fingers = [&](float distance) {
        const engine::Vector2 half(distance / 2, 0);
        return std::pair{centre - half, centre + half};
    };
    auto [a, b] = fingers(fromDistance);
    input().BeginTouch(0, a);
    input().BeginTouch(1, b);
    RunFrames(1);
    for (int i = 1; i <= steps; ++i) {
        // Assigns to the same a and b, so the lift after the loop happens at the last positions.
        std::tie(a, b) = fingers(fromDistance + (toDistance - fromDistance) * (static_cast<float>(i) / static_cast<float>(steps)));
        input().MoveTouch(0, a);
        input().MoveTouch(1, b);
        RunFrames(1);
    }
    input().EndTouch(0, a);
    input().EndTouch(1, b);
    RunFrames(1);
}

std::optional<engine::Vector2> TestWorld::ScreenPointOf(std::string_view objectName) {
    engine::SceneObject* object = engine::FindObject(objectName);
    if (!object) return std::nullopt;
    auto* rect = object->GetComponent<engine::RectTransform>();
    auto* canvas = object->GetComponentInParent<engine::Canvas>();
    // A rectangle without a canvas above it is treated like a 3D object and seen through a camera.
    if (!rect || !canvas) {
        engine::Camera* camera = engine::Camera::main();
        if (!camera && !engine::Camera::allCameras().empty()) camera = engine::Camera::allCameras().front();
        if (!camera) return std::nullopt;
        const engine::Vector3 screen = camera->WorldToScreenPoint(object->transform().position());
        return engine::Vector2(screen.x, screen.y);
    }
    // Brings the layout up to date, so changes made since the last frame count in the corners.
    engine::Canvas::ForceUpdateCanvases();
    const auto corners = rect->GetWorldCorners();
    // Corners 0 and 2 are opposite each other, so their midpoint is the centre wherever the pivot
    // lies.
    const engine::Vector3 centre = (corners[0] + corners[2]) * 0.5f;
    return engine::EventSystem::current().WorldToScreenPoint(*canvas, centre);
}

bool TestWorld::ClickObject(std::string_view objectName) {
    const auto point = ScreenPointOf(objectName);
    if (point) Click(*point);
    return point.has_value();
}

bool TestWorld::TapObject(std::string_view objectName) {
    const auto point = ScreenPointOf(objectName);
    if (point) Tap(*point);
    return point.has_value();
}
