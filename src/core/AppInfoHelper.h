#pragma once
// What the app knows about its content's version.
#include <string>

struct AppInfoHelper {
    /// "" until the server manifest arrives; then that manifest's bundleVersionCode.
    static inline std::string bundleVersionCode;
};
