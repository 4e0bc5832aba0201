#pragma once
// The user's settings, kept in settings.json.

namespace engine {
template <class T>
class TypeBuilder;
}

struct Settings {
    /// True: the menus' pointer trail and burst are off.
    bool disablePointerTrailFx = false;

    static void Describe(engine::TypeBuilder<Settings>& t);
};
