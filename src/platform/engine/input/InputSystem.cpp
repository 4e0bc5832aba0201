/*
 * Queues input events and turns them into the state of one frame. The feeding methods and window
 * events only fill queue_; BeginFrame clears the previous frame's changes, applies the queue in
 * order and keeps what has to wait. Apply refuses an event by looking at what already changed this
 * frame, and Channel tells which later events must then wait behind it. Held keys and buttons, the
 * pointer position and unfinished touches carry over, while down and up marks, deltas and typed
 * text last one frame. The touches readers see are built last, from the settled state.
 */
#include "platform/engine/input/InputSystem.h"

#include <algorithm>

#include "platform/engine/World.h"
#include "platform/engine/render/RenderSystem.h"
#include "platform/engine/render/WindowEvent.h"

namespace engine {

namespace {

// A button outside the range gets an empty mask, so it never reads as held and pressing it changes
// nothing. The check also keeps the shift valid.
unsigned Bit(int button) { return button >= 0 && button < InputSystem::kButtonCount ? 1u << button : 0u; }

}  // namespace

InputSystem::InputSystem() {
    // Made first, the render system polls the window before input takes the frame's events.
    World::Current().System<RenderSystem>().AddEventListener([this](const WindowEvent& e) { HandleWindowEvent(e); });
}

void InputSystem::HandleWindowEvent(const WindowEvent& e) {
    using Type = WindowEvent::Type;
    switch (e.type) {
        case Type::PointerDown: return PressPointer(e.button);
        case Type::PointerUp: return ReleasePointer(e.button);
        case Type::PointerMoved: return MovePointer(e.position);
        case Type::Scrolled: return ScrollPointer(e.scroll);
        case Type::TextTyped: return TypeText(e.text);
        case Type::KeyDown:
        case Type::KeyUp:
            // Key names that KeyCodeFromName does not know are dropped here.
            if (auto key = KeyCodeFromName(e.key)) e.type == Type::KeyDown ? PressKey(*key) : ReleaseKey(*key);
            return;
        case Type::TouchDown:
        case Type::TouchMoved:
        case Type::TouchUp:
            return HandleWindowTouch(e);
        case Type::FocusLost:
            // ReleaseKey only queues, so held_ does not change while this loop walks it; the keys
            // leave it in BeginFrame.
            for (KeyCode key : held_) ReleaseKey(key);
            for (int button = 0; button < kButtonCount; ++button)
                if (PointerHeld(button)) ReleasePointer(button);
            return;
        default:
            return;
    }
}

void InputSystem::HandleWindowTouch(const WindowEvent& e) {
    auto finger = windowFingers_.find(e.fingerId);
    if (e.type == WindowEvent::Type::TouchDown) {
        if (finger != windowFingers_.end()) return;  // already down
        int id = 0;
        // Looks for the lowest number not in use: with fingers 0 and 1 down, lifting 0 makes the
        // next finger 0 again, not 2.
        auto taken = [&](int n) { return std::any_of(windowFingers_.begin(), windowFingers_.end(), [n](const auto& f) { return f.second == n; }); };
        while (taken(id)) ++id;
        windowFingers_[e.fingerId] = id;
        return BeginTouch(id, e.position);
    }
    // Moves and lifts of a finger whose press was not recorded are ignored.
    if (finger == windowFingers_.end()) return;
    if (e.type == WindowEvent::Type::TouchMoved) return MoveTouch(finger->second, e.position);
    // Queue the end before the erase, which invalidates the iterator holding our number.
    EndTouch(finger->second, e.position);
    windowFingers_.erase(finger);
}

void InputSystem::Push(EventKind kind, int code, Vector2 position, std::string text) {
    queue_.push_back(Event{kind, code, position, std::move(text)});
}

void InputSystem::PressKey(KeyCode key) { Push(EventKind::KeyDown, static_cast<int>(key)); }
void InputSystem::ReleaseKey(KeyCode key) { Push(EventKind::KeyUp, static_cast<int>(key)); }
void InputSystem::TypeText(std::string text) { Push(EventKind::Text, 0, {}, std::move(text)); }
void InputSystem::MovePointer(Vector2 position) { Push(EventKind::Move, 0, position); }
void InputSystem::PressPointer(int button) { Push(EventKind::ButtonDown, button); }
void InputSystem::ReleasePointer(int button) { Push(EventKind::ButtonUp, button); }
void InputSystem::ScrollPointer(Vector2 delta) { Push(EventKind::Scroll, 0, delta); }
void InputSystem::BeginTouch(int fingerId, Vector2 position) { Push(EventKind::TouchDown, fingerId, position); }
void InputSystem::MoveTouch(int fingerId, Vector2 position) { Push(EventKind::TouchMove, fingerId, position); }
void InputSystem::EndTouch(int fingerId, Vector2 position) { Push(EventKind::TouchUp, fingerId, position); }
void InputSystem::CancelTouch(int fingerId) { Push(EventKind::TouchCancel, fingerId); }

bool InputSystem::PointerHeld(int button) const { return (pointerHeld_ & Bit(button)) != 0; }
bool InputSystem::PointerWentDown(int button) const { return (pointerDown_ & Bit(button)) != 0; }
bool InputSystem::PointerWentUp(int button) const { return (pointerUp_ & Bit(button)) != 0; }

void InputSystem::BeginFrame() {
    StartFrameState();
    // An event that would change something a second time waits for the next
    // frame, and so does every later event of its key, pointer or finger.
    std::vector<Event> later;
    // Take a key's down, up and down queued together: the first applies now, the up is refused,
    // and the second down waits behind it. They land on three successive frames.
    std::set<int> waiting;
    for (Event& e : queue_) {
        const int channel = Channel(e);
        // The channel is tested first, so an event cannot overtake an earlier one of its channel
        // that is still waiting.
        if (waiting.contains(channel) || !Apply(e)) {
            waiting.insert(channel);
            later.push_back(std::move(e));
        }
    }
    queue_ = std::move(later);
    MakeTouchFromPointer();
}

// Keys count from 1000 and fingers from 100000, which keeps them apart from each other and from
// text and the pointer. Moves, buttons and scrolling share one channel, so a click keeps its place
// among the moves around it.
int InputSystem::Channel(const Event& e) {
    switch (e.kind) {
        case EventKind::KeyDown:
        case EventKind::KeyUp:
            return 1000 + e.code;
        case EventKind::Text:
            return 1;
        case EventKind::Move:
        case EventKind::ButtonDown:
        case EventKind::ButtonUp:
        case EventKind::Scroll:
            return 2;
        default:
            return 100000 + e.code;
    }
}

void InputSystem::StartFrameState() {
    down_.clear();
    up_.clear();
    typed_.clear();
    pointerDown_ = pointerUp_ = 0;
    pointerDelta_ = scrollDelta_ = Vector2(0, 0);
    // Finished touches are removed one frame late, so readers get to see Ended or Canceled for a
    // frame.
    std::erase_if(touches_, [](const Touch& t) { return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled; });
    for (Touch& t : touches_) {
        t.phase = TouchPhase::Stationary;
        t.deltaPosition = Vector2(0, 0);
    }
    touchedThisFrame_.clear();
}

bool InputSystem::Apply(const Event& e) {
    const auto key = static_cast<KeyCode>(e.code);
    const bool keyChanged = down_.contains(key) || up_.contains(key);
    switch (e.kind) {
        case EventKind::KeyDown:
            if (keyChanged) return false;
            // A repeated press of a key already held is used up without a new down mark.
            if (held_.insert(key).second) down_.insert(key);
            return true;
        case EventKind::KeyUp:
            if (keyChanged) return false;
            if (held_.erase(key)) up_.insert(key);
            return true;
        case EventKind::Text:
            typed_ += e.text;
            return true;
        case EventKind::Move:
            // A move after a press or release of this frame belongs to the next one,
            // so the press or release keeps the position it happened at.
            if (pointerDown_ || pointerUp_) return false;
            // With the pointer at x 10, moves to 15 and then 12 add 5 and -3: the delta is 2 and
            // the position 12.
            pointerDelta_ += e.position - pointer_;
            pointer_ = e.position;
            return true;
        case EventKind::ButtonDown:
        case EventKind::ButtonUp: {
            const unsigned bit = Bit(e.code);
            if ((pointerDown_ | pointerUp_) & bit) return false;
            const bool down = e.kind == EventKind::ButtonDown;
            // A press of a held button or a release of a free one is used up here. Past this line
            // the state differs, so flipping the bit sets the wanted value.
            if (down == PointerHeld(e.code)) return true;
            pointerHeld_ ^= bit;
            (down ? pointerDown_ : pointerUp_) |= bit;
            return true;
        }
        case EventKind::Scroll:
            scrollDelta_ += e.position;
            return true;
        default:
            return ApplyTouch(e);
    }
}

bool InputSystem::ApplyTouch(const Event& e) {
    // Began, Ended and Canceled close a finger for the frame; a move does not, so several moves
    // and the lift can merge into one frame.
    if (touchedThisFrame_.contains(e.code)) return false;
    // From the first touch event on, the pointer no longer makes a touch of its own.
    touchScreenPresent_ = true;
    Touch* touch = FindTouch(e.code);
    if (e.kind == EventKind::TouchDown) {
        if (touch) return true;  // that finger is already down
        touches_.push_back(Touch{e.code, e.position, Vector2(0, 0), TouchPhase::Began});
        touchedThisFrame_.insert(e.code);
        return true;
    }
    // Returning true discards the event; false would keep it in the queue for another try.
    if (!touch) return true;
    if (e.kind == EventKind::TouchCancel) {
        touch->phase = TouchPhase::Canceled;
        touchedThisFrame_.insert(e.code);
        return true;
    }
    // A lift brings a position too, so the last stretch of movement still counts.
    touch->deltaPosition += e.position - touch->position;
    touch->position = e.position;
    if (e.kind == EventKind::TouchUp) {
        touch->phase = TouchPhase::Ended;
        touchedThisFrame_.insert(e.code);
    } else if (touch->phase == TouchPhase::Stationary) {
        touch->phase = TouchPhase::Moved;
    }
    return true;
}

// The pointer is into touches_, so it holds only until that vector grows or shrinks.
Touch* InputSystem::FindTouch(int fingerId) {
    auto it = std::find_if(touches_.begin(), touches_.end(), [&](const Touch& t) { return t.fingerId == fingerId; });
    return it == touches_.end() ? nullptr : &*it;
}

void InputSystem::MakeTouchFromPointer() {
    frameTouches_ = touches_;
    // The frame of the release counts as well, or the made touch would vanish without an Ended
    // phase.
    if (touchScreenPresent_ || !(PointerHeld(0) || PointerWentUp(0))) return;
    TouchPhase phase = pointerDelta_ == Vector2(0, 0) ? TouchPhase::Stationary : TouchPhase::Moved;
    // Later checks win: a press is Began even if the pointer also moved. Both marks cannot be set
    // together, as Apply lets a button change once a frame.
    if (PointerWentDown(0)) phase = TouchPhase::Began;
    if (PointerWentUp(0)) phase = TouchPhase::Ended;
    frameTouches_.push_back(Touch{0, pointer_, pointerDelta_, phase});
}

}  // namespace engine
