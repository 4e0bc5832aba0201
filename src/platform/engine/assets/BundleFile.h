#pragma once
// Opening and checking a bundle file: the archive, its index, every file the
// index lists present and every entry's checksum right. The asset worker opens
// bundles so; pagelume-content verify checks server folders so.
#include <memory>
#include <string>

#include "platform/engine/Result.h"
#include "platform/engine/assets/BundleArchive.h"
#include "platform/engine/assets/BundleIndex.h"

namespace engine {

struct BundleFile {
    std::shared_ptr<BundleArchive> archive;
    BundleIndex index;

    /// Opens a bundle file; the error names what is wrong (missing, not an
    /// archive, damaged, another format version, a listed file missing).
    static Result<BundleFile> Open(const std::string& path);
};

}  // namespace engine
