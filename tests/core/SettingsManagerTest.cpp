/*
 * Follows one settings file through first start, change, restart and damage. The settings are held
 * in static state that outlives each test, while the file lies in the data folder of the test's
 * own world. Each scenario therefore sets the static value before loading, so that what is checked
 * afterwards must come from the load.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "core/SettingsManager.h"
#include "support/TestWorld.h"

using engine::LogLevel;

namespace {

class SettingsManagerTest : public ::testing::Test {
protected:
    std::filesystem::path settingsFile() const { return test.dataPath() / "settings.json"; }
    TestWorld test;
};

TEST_F(SettingsManagerTest, FirstStartWritesTheDefaults) {
    // Set to the opposite of the default, so the false seen below proves that loading replaced it.
    SettingsManager::settings.disablePointerTrailFx = true;
    SettingsManager::LoadSettings();
    EXPECT_EQ(SettingsManager::settingsJsonPath(), settingsFile().string());
    EXPECT_EQ(ReadFile(settingsFile()), "{\n    \"disablePointerTrailFx\": false\n}");
    EXPECT_FALSE(SettingsManager::disablePointerTrailFx());
}

TEST_F(SettingsManagerTest, ASwitchedSettingIsSavedAndSurvivesARestart) {
    SettingsManager::LoadSettings();
    SettingsManager::SetDisablePointerTrailFx(true);
    EXPECT_EQ(ReadFile(settingsFile()), "{\n    \"disablePointerTrailFx\": true\n}");
    // Stands in for a restart: memory is back at the defaults, and true can then only come from
    // the file.
    SettingsManager::settings = Settings{};
    SettingsManager::LoadSettings();
    EXPECT_TRUE(SettingsManager::disablePointerTrailFx());
    EXPECT_EQ(ReadFile(settingsFile()), "{\n    \"disablePointerTrailFx\": true\n}") << "loading does not rewrite";
}

TEST_F(SettingsManagerTest, AnUnreadableFileIsKeptAsideAndTheDefaultsWrittenAnew) {
    // Among these are text cut off in mid-value, a value of the wrong type, an array where an
    // object is expected, and bytes that are not JSON.
    const std::vector<std::string> unreadable = {"{\"disablePointerTrailFx\": tru", "{\"disablePointerTrailFx\": \"yes\"}",
                                                 "[true]", "", "\xff\xfe garbage"};
    for (const std::string& bytes : unreadable) {
        // Clears the copy set aside in the round before, so the one compared below is from this
        // round. Removing a file that does not exist is no error.
        std::filesystem::remove(test.dataPath() / "settings.json.corrupt");
        // The temporary stream is closed at the end of this statement, so the bytes are on disk
        // before the load. Binary mode keeps them unchanged.
        std::ofstream(settingsFile(), std::ios::binary) << bytes;
        test.log().Clear();
        SettingsManager::settings.disablePointerTrailFx = true;
        SettingsManager::LoadSettings();
        EXPECT_FALSE(SettingsManager::disablePointerTrailFx()) << bytes;
        EXPECT_EQ(ReadFile(test.dataPath() / "settings.json.corrupt"), bytes);
        EXPECT_EQ(ReadFile(settingsFile()), "{\n    \"disablePointerTrailFx\": false\n}") << bytes;
        EXPECT_TRUE(test.log().Contains(LogLevel::Warning, "settings.json.corrupt")) << bytes;
    }
}

TEST_F(SettingsManagerTest, SavingLeavesNoTemporaryFileBehind) {
    SettingsManager::LoadSettings();
    SettingsManager::SetDisablePointerTrailFx(true);
    SettingsManager::SetDisablePointerTrailFx(false);
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(test.dataPath()))
        names.push_back(entry.path().filename().string());
    // The listing order of a directory is unspecified, which does not matter here as a single
    // entry is expected.
    EXPECT_EQ(names, (std::vector<std::string>{"settings.json"}));
}

}  // namespace
