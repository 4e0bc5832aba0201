#pragma once
// Reading the local content manifest, and the two wait objects frame tasks share.
#include <string>

#include "core/records/PagelumeUpdateRootObject.h"
#include "platform/engine/FrameTask.h"
#include "platform/engine/Result.h"

struct PagelumeHelper {
    /// Waits until the end of the current frame.
    static const engine::EndOfFrame staticWFEOF;
    /// Waits 1 second of real (unscaled) time: the retry pause.
    static const engine::RealSeconds staticWFSR_1sec;

    /// The manifest in the file bundleDirectory joined with bundleFileName, or why it
    /// cannot be read.
    static engine::Result<PagelumeUpdateRootObject> GetLocalAssetBundleJson(const std::string& bundleDirectory,
                                                                            const std::string& bundleFileName);
    /// The same for the local asset folder joined with jsonFile (an absolute jsonFile
    /// is read from where it points).
    static engine::Result<PagelumeUpdateRootObject> GetLocalAssetBundleJson(const std::string& jsonFile);
};
