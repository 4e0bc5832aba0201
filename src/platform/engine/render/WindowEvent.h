#pragma once
// What a window reports: closing, resizing, pointer, touch, keys and typed text.
// Positions are in pixels from the bottom-left corner, as screen coordinates are.
#include <cstdint>
#include <string>

#include <glm/vec2.hpp>

#include "platform/engine/Math.h"

namespace engine {

struct WindowEvent {
    enum class Type {
        Quit,
        Resized,
        PointerDown,
        PointerUp,
        PointerMoved,
        Scrolled,
        TouchDown,
        TouchMoved,
        TouchUp,
        KeyDown,
        KeyUp,
        TextTyped,
        FocusLost,
        FocusGained,
    };
    Type type = Type::Quit;
    Vector2 position{0};         ///< pointer and touch events
    Vector2 scroll{0};           ///< Scrolled
    int button = 0;              ///< 0 primary, 1 secondary, 2 middle
    std::int64_t fingerId = 0;   ///< touch events
    std::string key;             ///< key events: "Escape", "Backspace", "Return", "A", ...
    bool repeat = false;         ///< key held down and repeating
    std::string text;            ///< TextTyped, UTF-8
    glm::ivec2 size{0};          ///< Resized: the new drawable size
};

}  // namespace engine
