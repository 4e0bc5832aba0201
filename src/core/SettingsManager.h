#pragma once
// Loads the settings once at start and saves them on every change.
#include <string>

#include "core/Settings.h"

struct SettingsManager {
    static constexpr const char* SettingsFileName = "settings.json";
    /// The persistent data folder joined with "settings.json".
    static std::string settingsJsonPath();
    /// The loaded settings.
    static inline Settings settings;

    /// Reads settings.json, writing the defaults first when there is none. A file
    /// that cannot be read is kept as settings.json.corrupt and the defaults are
    /// written anew.
    static void LoadSettings();
    /// Writes the settings to settings.json, replacing it.
    static void SaveSettings();

    /// True: the menus' pointer trail and burst are off.
    static bool disablePointerTrailFx() { return settings.disablePointerTrailFx; }
    /// Stores the value and saves the settings at once.
    static void SetDisablePointerTrailFx(bool value);
};
