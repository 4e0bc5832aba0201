#pragma once
// The frame's input: touches, the pointer (mouse), keys and typed text. Events are
// fed by the window (through the render system, which polls it just before) or,
// in tests and automation, by code; they are queued and become the input state
// of the next frame in BeginFrame.
//
// Within one frame a key, the pointer or a finger changes state at most once: a
// press and its release fed together show as a press on one frame and a release
// on the next, so no frame-based reader misses either (the pointer's moves after
// a press or release wait for the next frame too, keeping the position it
// happened at). Movements of the same frame add up. Each key, the pointer and
// each finger keep their own order; they do not wait for each other.
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/engine/EngineSystem.h"
#include "platform/engine/input/KeyCode.h"
#include "platform/engine/input/Touch.h"

namespace engine {

struct WindowEvent;

class InputSystem final : public EngineSystem {
public:
    /// Listens to the window's events.
    InputSystem();

    /// Pointer buttons: 0 primary, 1 secondary, 2 middle.
    static constexpr int kButtonCount = 3;
    /// "Mouse X" and "Mouse Y" are the pointer's movement in pixels times this.
    static constexpr float kPointerAxisSensitivity = 0.1f;

    // ---- feeding (applied at the next frame's start) -------------------------
    void PressKey(KeyCode key);
    void ReleaseKey(KeyCode key);
    /// Text typed (UTF-8), for input fields.
    void TypeText(std::string text);
    void MovePointer(Vector2 position);
    void PressPointer(int button = 0);
    void ReleasePointer(int button = 0);
    void ScrollPointer(Vector2 delta);
    /// A finger goes down, moves, lifts or is taken away by the system. A touch
    /// event also marks the touch screen as present.
    void BeginTouch(int fingerId, Vector2 position);
    void MoveTouch(int fingerId, Vector2 position);
    void EndTouch(int fingerId, Vector2 position);
    void CancelTouch(int fingerId);
    /// Without a touch screen the primary button, while held, also makes touch 0.
    void SetTouchScreenPresent(bool present) { touchScreenPresent_ = present; }
    /// Feeds a window event: keys by their names (the back key is Escape), fingers
    /// numbered from 0 in the order they go down. Losing the focus releases
    /// whatever is held, as the window reports no releases while unfocused.
    void HandleWindowEvent(const WindowEvent& e);

    // ---- the frame's state ------------------------------------------------------
    void BeginFrame() override;

    const std::vector<Touch>& touches() const { return frameTouches_; }
    bool touchScreenPresent() const { return touchScreenPresent_; }
    Vector2 pointerPosition() const { return pointer_; }
    Vector2 pointerDelta() const { return pointerDelta_; }
    Vector2 scrollDelta() const { return scrollDelta_; }
    bool PointerHeld(int button) const;
    bool PointerWentDown(int button) const;
    bool PointerWentUp(int button) const;
    bool KeyHeld(KeyCode key) const { return held_.contains(key); }
    bool KeyWentDown(KeyCode key) const { return down_.contains(key); }
    bool KeyWentUp(KeyCode key) const { return up_.contains(key); }
    bool AnyKeyWentDown() const { return !down_.empty() || pointerDown_ != 0; }
    const std::string& typedText() const { return typed_; }

private:
    enum class EventKind { KeyDown, KeyUp, Text, Move, ButtonDown, ButtonUp, Scroll, TouchDown, TouchMove, TouchUp, TouchCancel };
    struct Event {
        EventKind kind;
        int code = 0;  // key, button or finger
        Vector2 position{0, 0};
        std::string text;
    };

    void Push(EventKind kind, int code = 0, Vector2 position = Vector2(0, 0), std::string text = {});
    void HandleWindowTouch(const WindowEvent& e);
    void StartFrameState();
    /// Applies one event; false when it would change something a second time this frame.
    bool Apply(const Event& e);
    /// Events of one channel (a key, the pointer, typed text, a finger) keep their order.
    static int Channel(const Event& e);
    bool ApplyTouch(const Event& e);
    void MakeTouchFromPointer();
    Touch* FindTouch(int fingerId);

    std::vector<Event> queue_;
    std::map<std::int64_t, int> windowFingers_;  // the window's finger ids to ours
    bool touchScreenPresent_ = false;

    std::vector<Touch> touches_;       // real touches
    std::vector<Touch> frameTouches_;  // what readers see (real, or the pointer's)
    std::set<int> touchedThisFrame_;
    Vector2 pointer_{0, 0};
    Vector2 pointerDelta_{0, 0};
    Vector2 scrollDelta_{0, 0};
    unsigned pointerHeld_ = 0, pointerDown_ = 0, pointerUp_ = 0;  // bit per button
    std::set<KeyCode> held_, down_, up_;
    std::string typed_;
};

}  // namespace engine
