/*
 * Reads a content manifest into a record and defines the shared wait objects. The two
 * GetLocalAssetBundleJson overloads differ only in how they build the path; ReadManifest then
 * reads and parses the file, and a failure comes back in the Result.
 */
#include "core/PagelumeHelper.h"

#include "core/PathHelper.h"
#include "core/RecordFile.h"
#include "platform/engine/JsonRecord.h"

namespace {

engine::Result<PagelumeUpdateRootObject> ReadManifest(const std::string& path) {
    auto text = RecordFile::ReadText(path);
    // ReadText's messages do not name the file, so the path goes in front, as in "<path>: cannot
    // open it".
    if (!text) return engine::Result<PagelumeUpdateRootObject>::Fail(path + ": " + text.error());
    return engine::ReadRecord<PagelumeUpdateRootObject>(text.value(), path);
}

}  // namespace

const engine::EndOfFrame PagelumeHelper::staticWFEOF{};
const engine::RealSeconds PagelumeHelper::staticWFSR_1sec{1.0f};

engine::Result<PagelumeUpdateRootObject> PagelumeHelper::GetLocalAssetBundleJson(const std::string& bundleDirectory,
                                                                                 const std::string& bundleFileName) {
    return ReadManifest(PathHelper::CombineIntoPath(bundleDirectory, {bundleFileName}));
}

engine::Result<PagelumeUpdateRootObject> PagelumeHelper::GetLocalAssetBundleJson(const std::string& jsonFile) {
    return ReadManifest(PathHelper::GetAssetPathFromAppDataPath(jsonFile));
}
