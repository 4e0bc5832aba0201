#pragma once
// The app's fixed folder names, server path stems and the sample book's id.

struct Constant {
    // Names kept with the others; nothing in the app reads them.
    static constexpr const char* DataSetName = "corvan_target_images";
    static constexpr const char* ANDROIDVERSIONUPDATE = "api/appversion/android";
    /// The Android platform folder stem on the content server.
    static constexpr const char* ANDROIDRESOURCEURL = "android";
    // Names kept with the others; nothing in the app reads them.
    static constexpr const char* ANDROIDDEVRESOURCEURL = "android-dev";
    static constexpr const char* IOSVERSIONUPDATE = "api/appversion/ios";
    /// The local folder of asset bundles, the local manifest and the local book list.
    static constexpr const char* AssetbundleLocalDirectory = "assetbundle";
    // Names kept with the others; nothing in the app reads them.
    static constexpr const char* ASSETBUNDLELOCALDIRECTORYTESTING = "assetbundletesting";
    static constexpr const char* VUFORIASTREAMASSETPATH = "assets";
    static constexpr const char* VUFORIADATASETS = "corvan_target_images";
    /// The local folder of target datasets.
    static constexpr const char* VuforiaFolderName = "Vuforia";
    /// The local and the server folder of cover photos.
    static constexpr const char* CoverPhotoFolderName = "coverphotos";
    /// The id of the built-in sample book.
    static constexpr const char* SamplesBookID = "*SAMPLES";
};
