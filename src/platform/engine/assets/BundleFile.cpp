/*
 * Opens a bundle by a chain of checks that stops at the first fault: the archive, its index, the
 * presence of the listed files, then the checksums.
 */
#include "platform/engine/assets/BundleFile.h"

namespace engine {

Result<BundleFile> BundleFile::Open(const std::string& path) {
    using R = Result<BundleFile>;
    auto archive = BundleArchive::Open(path);
    if (!archive) return R::Fail(archive.error());
    std::shared_ptr<BundleArchive> file = archive.value();
    auto text = file->Read(BundleIndex::kFileName);
    if (!text) return R::Fail(std::string("not an asset bundle (no readable ") + BundleIndex::kFileName + ")");
    // The view points into the bytes held by text, which must therefore outlive the parse.
    auto index = BundleIndex::Parse(std::string_view(reinterpret_cast<const char*>(text.value().data()), text.value().size()));
    if (!index) return R::Fail(index.error());
    for (const std::string& scene : index.value().scenes)
        if (!file->Contains(scene)) return R::Fail("the scene \"" + scene + "\" is missing");
    for (const BundleAssetEntry& asset : index.value().assets)
        if (!file->Contains(asset.path)) return R::Fail("the file \"" + asset.path + "\" of asset '" + asset.name + "' is missing");
    // Verify reads the whole archive, so it comes last, after the checks that need only names have
    // passed.
    if (std::string fault = file->Verify(); !fault.empty()) return R::Fail("damaged: " + fault);
    return R::Ok(BundleFile{file, std::move(index.value())});
}

}  // namespace engine
