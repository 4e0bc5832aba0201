#pragma once
// The keys input reports. The device's back key arrives as Escape.
#include <optional>
#include <string_view>

namespace engine {

enum class KeyCode {
    None,
    Backspace,
    Tab,
    Return,
    Escape,
    Space,
    Delete,
    UpArrow,
    DownArrow,
    RightArrow,
    LeftArrow,
    Home,
    End,
    PageUp,
    PageDown,
    LeftShift,
    RightShift,
    LeftControl,
    RightControl,
    LeftAlt,
    RightAlt,
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Alpha0, Alpha1, Alpha2, Alpha3, Alpha4, Alpha5, Alpha6, Alpha7, Alpha8, Alpha9,
    F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
};

/// The key of a window key name ("Escape", "Backspace", "Return", "A", "7", "Left
/// Shift", ...); the device's back key ("AC Back") is Escape. Empty for other names.
std::optional<KeyCode> KeyCodeFromName(std::string_view name);

}  // namespace engine
