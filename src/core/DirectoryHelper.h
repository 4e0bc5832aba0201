#pragma once
// The three data folders under the persistent data folder, and their creation.
// Each path is worked out from the persistent data folder when asked, so it
// follows that folder (which the app fixes once at start-up).
#include <string>

struct DirectoryHelper {
    /// The persistent data folder joined with "coverphotos".
    static std::string localCoverPhotoDirectory();
    /// The persistent data folder joined with "Vuforia".
    static std::string localDataSetPath();
    /// The persistent data folder joined with "assetbundle".
    static std::string localAssetPath();
    /// Creates each folder that is missing, in the order above; a folder that
    /// cannot be made is logged and start-up goes on.
    static void CheckPagelumeDirectoryExistence();
};
