/*
 * Prepares the app in Awake: the frame rate, then the data folders, and the settings last.
 */
#include "core/MasterController.h"

#include "core/DirectoryHelper.h"
#include "core/SettingsManager.h"
#include "platform/engine/Application.h"

void MasterController::Awake() {
    engine::Application::SetTargetFrameRate(60);
    DirectoryHelper::CheckPagelumeDirectoryExistence();
    SettingsManager::LoadSettings();
}
