/*
 * Static access to the input of the current world. Each call looks the InputSystem up again and
 * reads the state its last BeginFrame left, so answers follow a change of world and stay the same
 * within a frame. Only the set of axis names already reported is kept here, and it is shared by
 * all worlds.
 */
#include "platform/engine/input/Input.h"

#include <mutex>
#include <set>

#include "platform/engine/Log.h"
#include "platform/engine/World.h"
#include "platform/engine/input/InputSystem.h"

namespace engine {

namespace {

InputSystem& System() { return World::Current().System<InputSystem>(); }

void ReportUnknownAxis(std::string_view axisName) {
    static std::mutex lock;
    static std::set<std::string, std::less<>> reported;
    // The set outlives single calls, so the lock covers both the lookup and the log line.
    std::lock_guard guard(lock);
    if (reported.insert(std::string(axisName)).second)
        LogError("input axis '" + std::string(axisName) + "' does not exist (there are \"Mouse X\" and \"Mouse Y\")");
}

}  // namespace

int Input::touchCount() { return static_cast<int>(System().touches().size()); }

Touch Input::GetTouch(int index) {
    const auto& touches = System().touches();
    // The index is checked as a signed number before the cast, so -1 gives a default touch instead
    // of a huge index.
    return index >= 0 && index < static_cast<int>(touches.size()) ? touches[static_cast<size_t>(index)] : Touch{};
}

bool Input::touchSupported() { return System().touchScreenPresent(); }
Vector2 Input::mousePosition() { return System().pointerPosition(); }
Vector2 Input::mouseScrollDelta() { return System().scrollDelta(); }
bool Input::GetMouseButton(int button) { return System().PointerHeld(button); }
bool Input::GetMouseButtonDown(int button) { return System().PointerWentDown(button); }
bool Input::GetMouseButtonUp(int button) { return System().PointerWentUp(button); }
bool Input::GetKey(KeyCode key) { return System().KeyHeld(key); }
bool Input::GetKeyDown(KeyCode key) { return System().KeyWentDown(key); }
bool Input::GetKeyUp(KeyCode key) { return System().KeyWentUp(key); }
bool Input::anyKeyDown() { return System().AnyKeyWentDown(); }
std::string Input::inputString() { return System().typedText(); }

float Input::GetAxis(std::string_view axisName) {
    const InputSystem& input = System();
    // Without a touch screen the list can hold the touch made from the pointer, so a filled list
    // alone does not prove a finger. A movement of 30 pixels gives 3 at a sensitivity of 0.1.
    const bool finger = input.touchScreenPresent() && !input.touches().empty();
    const Vector2 movement = (finger ? input.touches().front().deltaPosition : input.pointerDelta()) *
                             InputSystem::kPointerAxisSensitivity;
    if (axisName == "Mouse X") return movement.x;
    if (axisName == "Mouse Y") return movement.y;
    ReportUnknownAxis(axisName);
    return 0;
}

}  // namespace engine
