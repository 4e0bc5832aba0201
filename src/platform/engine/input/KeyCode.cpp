/*
 * Turns a key name into a KeyCode without regard to letter case. Letters, digits and function keys
 * are computed as an offset from the first key of their run, and other names are looked up in
 * kNamed. The arithmetic needs the enumeration to list A to Z, Alpha0 to Alpha9 and F1 to F12 in
 * order and without gaps.
 */
#include "platform/engine/input/KeyCode.h"

#include <array>
#include <cctype>
#include <utility>

namespace engine {

namespace {

// The casts to unsigned char are needed because tolower is undefined for negative values, which
// bytes beyond ASCII can have.
bool SameLetters(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

// The window's names first, then the enumeration's own names where they differ.
constexpr std::array<std::pair<std::string_view, KeyCode>, 33> kNamed{{
    {"Backspace", KeyCode::Backspace},     {"Tab", KeyCode::Tab},
    {"Return", KeyCode::Return},           {"Enter", KeyCode::Return},
    {"Keypad Enter", KeyCode::Return},     {"Escape", KeyCode::Escape},
    {"AC Back", KeyCode::Escape},          {"Space", KeyCode::Space},
    {"Delete", KeyCode::Delete},           {"Up", KeyCode::UpArrow},
    {"Down", KeyCode::DownArrow},          {"Right", KeyCode::RightArrow},
    {"Left", KeyCode::LeftArrow},          {"UpArrow", KeyCode::UpArrow},
    {"DownArrow", KeyCode::DownArrow},     {"RightArrow", KeyCode::RightArrow},
    {"LeftArrow", KeyCode::LeftArrow},     {"Home", KeyCode::Home},
    {"End", KeyCode::End},                 {"PageUp", KeyCode::PageUp},
    {"PageDown", KeyCode::PageDown},       {"Left Shift", KeyCode::LeftShift},
    {"Right Shift", KeyCode::RightShift},  {"Left Ctrl", KeyCode::LeftControl},
    {"Right Ctrl", KeyCode::RightControl}, {"Left Alt", KeyCode::LeftAlt},
    {"Right Alt", KeyCode::RightAlt},      {"LeftShift", KeyCode::LeftShift},
    {"RightShift", KeyCode::RightShift},   {"LeftControl", KeyCode::LeftControl},
    {"RightControl", KeyCode::RightControl}, {"LeftAlt", KeyCode::LeftAlt},
    {"RightAlt", KeyCode::RightAlt},
}};

KeyCode Offset(KeyCode first, int index) { return static_cast<KeyCode>(static_cast<int>(first) + index); }

}  // namespace

std::optional<KeyCode> KeyCodeFromName(std::string_view name) {
    if (name.size() == 1) {
        // "c" becomes 'C', which is 2 past A. Other single characters fall through and find no
        // match in the table.
        const char c = static_cast<char>(std::toupper(static_cast<unsigned char>(name[0])));
        if (c >= 'A' && c <= 'Z') return Offset(KeyCode::A, c - 'A');
        if (c >= '0' && c <= '9') return Offset(KeyCode::Alpha0, c - '0');
    }
    if (name.size() == 6 && SameLetters(name.substr(0, 5), "Alpha") && name[5] >= '0' && name[5] <= '9')
        return Offset(KeyCode::Alpha0, name[5] - '0');
    if ((name.size() == 2 || name.size() == 3) && (name[0] == 'F' || name[0] == 'f')) {
        int n = 0;
        // A character that is no digit pushes n below 1 for good: "F1x" ends at -100 and "Fx9" at
        // -991. "F12" gives 12, an offset of 11 from F1.
        for (char c : name.substr(1)) n = c >= '0' && c <= '9' ? n * 10 + (c - '0') : -100;
        if (n >= 1 && n <= 12) return Offset(KeyCode::F1, n - 1);
    }
    // Names of two or three letters starting with F that are no function key also get here.
    for (const auto& [keyName, key] : kNamed)
        if (SameLetters(keyName, name)) return key;
    return std::nullopt;
}

}  // namespace engine
