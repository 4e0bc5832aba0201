/*
 * Keeps the settings in memory and mirrors them to a JSON file in the persistent data folder.
 * Loading replaces the whole in-memory record, and each change through the setter is written out
 * at once.
 */
#include "core/SettingsManager.h"

#include "core/PathHelper.h"
#include "core/RecordFile.h"
#include "platform/engine/Application.h"
#include "platform/engine/JsonRecord.h"

namespace {
constexpr const char* kWhat = "the settings file";
}

std::string SettingsManager::settingsJsonPath() {
    return PathHelper::CombineIntoPath(engine::Application::persistentDataPath(), {SettingsFileName});
}

void SettingsManager::LoadSettings() {
    const std::string path = settingsJsonPath();
    Settings loaded;
    const RecordFileStatus status = RecordFile::Read(path, kWhat, [&](const std::string& text) {
        auto read = engine::ReadRecord<Settings>(text, path);
        if (read) loaded = read.value();
        return read.error();
    });
    // When nothing could be parsed, loaded still holds the defaults, so these replace whatever was
    // in memory.
    settings = loaded;
    // Unreadable is left out on purpose: that file could not be moved aside, and saving here would
    // overwrite its bytes.
    if (status == RecordFileStatus::Missing || status == RecordFileStatus::SetAside) SaveSettings();
}

void SettingsManager::SaveSettings() { RecordFile::Write(settingsJsonPath(), engine::WriteRecord(settings), kWhat); }

void SettingsManager::SetDisablePointerTrailFx(bool value) {
    settings.disablePointerTrailFx = value;
    SaveSettings();
}
