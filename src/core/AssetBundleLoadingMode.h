#pragma once
// Which folder of the content server the app reads: development or production.
#include <cstdint>

enum class AssetBundleLoadingMode : std::int32_t {
    /// The development folder (the platform folder gets the suffix "-dev").
    DevMode = 0,
    ProdMode = 1,
};
