/*
 * Works out the app's three data folders by joining a constant folder name to the persistent data
 * path on each call, and creates those that are missing.
 */
#include "core/DirectoryHelper.h"

#include <filesystem>
#include <system_error>

#include "core/Constant.h"
#include "core/PathHelper.h"
#include "platform/engine/Application.h"
#include "platform/engine/Log.h"

namespace {

std::string DataFolder(const char* name) {
    return PathHelper::CombineIntoPath(engine::Application::persistentDataPath(), {name});
}

}  // namespace

std::string DirectoryHelper::localCoverPhotoDirectory() { return DataFolder(Constant::CoverPhotoFolderName); }
std::string DirectoryHelper::localDataSetPath() { return DataFolder(Constant::VuforiaFolderName); }
std::string DirectoryHelper::localAssetPath() { return DataFolder(Constant::AssetbundleLocalDirectory); }

void DirectoryHelper::CheckPagelumeDirectoryExistence() {
    for (const std::string& folder : {localCoverPhotoDirectory(), localDataSetPath(), localAssetPath()}) {
        std::error_code error;
        if (std::filesystem::is_directory(folder, error)) continue;
        // Missing parent folders are made too. The call clears error when it succeeds, so what the
        // is_directory probe left there is not logged by mistake.
        std::filesystem::create_directories(folder, error);
        if (error) engine::LogError("Cannot create the data folder " + folder + ": " + error.message());
    }
}
