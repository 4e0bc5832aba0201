/*
 * Joins path parts under one rule and builds the asset and data set paths with it.
 */
#include "core/PathHelper.h"

#include "core/Constant.h"
#include "core/DirectoryHelper.h"
#include "platform/engine/Application.h"

namespace {

std::string Join(const std::string& a, const std::string& b) {
    if (a.empty() || b.starts_with('/')) return b;
    // An empty b still gets the slash: "a" and "" give "a/".
    return a.ends_with('/') ? a + b : a + "/" + b;
}

}  // namespace

std::string PathHelper::CombineIntoPath(const std::string& firstString, const std::vector<std::string>& nextStrings) {
    std::string path = firstString;
    // An absolute part drops all that was joined before it: "/data" with {"a", "/b", "c"} gives
    // "/b/c".
    for (const std::string& next : nextStrings) path = Join(path, next);
    return path;
}

std::string PathHelper::GetAssetPathFromAppDataPath(const std::string& file) {
    return CombineIntoPath(DirectoryHelper::localAssetPath(), {file});
}

std::string PathHelper::GetDataSetPathFromAppDataPath(const std::string& file) {
    return CombineIntoPath(engine::Application::persistentDataPath(), {Constant::VuforiaFolderName, file});
}
