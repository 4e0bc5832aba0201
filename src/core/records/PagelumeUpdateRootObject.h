#pragma once
// The content manifest: the same shape on the server and on the device.
#include <cstdint>
#include <string>
#include <vector>

#include "core/records/AssetBundleData.h"

struct PagelumeUpdateRootObject {
    std::string creationDate;
    std::string platformManifest;
    std::string appVersion;
    /// A hash of the whole bundle list, compared for equality to see that it changed.
    std::string assetBundleListHash;
    std::string dataSetHash;
    std::int32_t count = 0;
    /// The content version code shown on the about screen.
    std::string bundleVersionCode;
    /// Every bundle of every book of this platform folder, in server order.
    std::vector<AssetBundleData> assetbundles;

    static void Describe(engine::TypeBuilder<PagelumeUpdateRootObject>& t);
};
