#pragma once
// A headless world on the virtual clock with a temporary persistent data folder,
// for tests of every layer.
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/engine/Log.h"
#include "platform/engine/World.h"
#include "platform/engine/input/InputSystem.h"

/// The whole content of a file ("" when it is missing).
std::string ReadFile(const std::filesystem::path& path);
/// Writes a file whole, making its folder.
void WriteFile(const std::filesystem::path& path, const std::string& content);

class TestWorld {
public:
    /// silentLog: log lines are captured and not printed.
    explicit TestWorld(bool silentLog = true);
    ~TestWorld();

    engine::World& world() { return *world_; }
    engine::VirtualClock& clock() { return *clock_; }
    engine::LogCapture& log() { return log_; }
    /// The temporary persistent data folder (removed with the world).
    const std::filesystem::path& dataPath() const { return dataPath_; }

    void RunFrames(int count) { world_->RunFrames(count); }
    void RunFor(double seconds) { world_->RunFor(seconds); }
    bool RunUntil(const std::function<bool()>& condition, double maxSeconds = 30) {
        return world_->RunUntil(condition, maxSeconds);
    }

    // Input. Fed events apply at the next frame's start; the helpers below feed
    // and then run the frames the events take.
    engine::InputSystem& input() { return world_->System<engine::InputSystem>(); }
    /// The back key (Escape) down on the next frame and up on the one after.
    void PressBack();
    /// The pointer (mouse, primary button) pressed at a screen point, then released.
    void Click(engine::Vector2 screenPoint);
    /// A finger down at a screen point, then lifted.
    void Tap(engine::Vector2 screenPoint, int fingerId = 0);
    /// The pointer pressed at from, moved to to in equal steps (one a frame), released there.
    void Drag(engine::Vector2 from, engine::Vector2 to, int steps);
    /// A finger held down at a point (it stays down until LiftTouch), moved, lifted,
    /// or taken away by the system; each feeds and runs one frame.
    void HoldTouch(engine::Vector2 screenPoint, int fingerId = 0);
    void MoveTouch(engine::Vector2 screenPoint, int fingerId = 0);
    void LiftTouch(engine::Vector2 screenPoint, int fingerId = 0);
    void CancelTouch(int fingerId = 0);
    /// A finger down at from, moved to to in equal steps (one a frame), lifted there.
    void TouchDrag(engine::Vector2 from, engine::Vector2 to, int steps, int fingerId = 0);
    /// Two fingers about a centre, their distance going from one value to another in steps.
    void Pinch(engine::Vector2 centre, float fromDistance, float toDistance, int steps);
    /// The screen point where the first active object of that name shows: the
    /// centre of its UI rectangle, else its position seen by the main camera (the
    /// first camera when none is tagged main); none when there is no such object.
    std::optional<engine::Vector2> ScreenPointOf(std::string_view objectName);
    /// Click / Tap where the named object shows (UI or 3D); false (and nothing fed)
    /// when there is no such object.
    bool ClickObject(std::string_view objectName);
    bool TapObject(std::string_view objectName);

private:
    engine::LogCapture log_;
    std::filesystem::path dataPath_;
    engine::VirtualClock* clock_;
    std::unique_ptr<engine::World> world_;
};
