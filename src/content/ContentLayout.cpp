/*
 * Builds device paths and server addresses by joining a folder or base address with a name and,
 * where needed, an extension. Device paths all pass through one helper that refuses names that are
 * not a single part, so callers must handle an empty optional. Server addresses are joined without
 * that check and always yield a string.
 */
#include "content/ContentLayout.h"

#include "core/Constant.h"
#include "core/DirectoryHelper.h"
#include "core/PathHelper.h"

namespace {

std::optional<std::string> InFolder(const std::string& folder, const std::string& name, const char* extension = "") {
    // The bare name is tested before the extension is added: ".." is refused here, though "...xml"
    // would pass the same test.
    if (!ContentLayout::IsSingleFileNamePart(name)) return std::nullopt;
    return PathHelper::CombineIntoPath(folder, {name + extension});
}

}  // namespace

bool ContentLayout::IsSingleFileNamePart(std::string_view name) {
    // Both slash kinds are refused on every platform. "book1" and "a.b" pass; "a/b" and "a\b" do
    // not.
    return !name.empty() && name != "." && name != ".." && name.find_first_of("/\\") == std::string_view::npos;
}

std::optional<std::string> ContentLayout::LocalAssetBundlePath(const std::string& file) {
    return InFolder(DirectoryHelper::localAssetPath(), file);
}

std::optional<std::string> ContentLayout::LocalDataSetDescriptionPath(const std::string& bookId) {
    return InFolder(DirectoryHelper::localDataSetPath(), bookId, DataSetDescriptionExtension);
}

std::optional<std::string> ContentLayout::LocalDataSetDatabasePath(const std::string& bookId) {
    return InFolder(DirectoryHelper::localDataSetPath(), bookId, DataSetDatabaseExtension);
}

std::optional<std::string> ContentLayout::LocalCoverPhotoPath(const std::string& bookId) {
    return InFolder(DirectoryHelper::localCoverPhotoDirectory(), bookId, CoverPhotoExtension);
}

std::string ContentLayout::ServerFileAddress(const std::string& base, const std::string& platformFolder,
                                             const std::string& file) {
    // The other platform-folder addresses are built through this one, so a change to the order of
    // the parts reaches them all.
    return PathHelper::CombineIntoPath(base, {platformFolder, file});
}

std::string ContentLayout::ServerBookListAddress(const std::string& base, const std::string& platformFolder) {
    return ServerFileAddress(base, platformFolder, ServerBookListFileName);
}

std::string ContentLayout::ServerDataSetDescriptionAddress(const std::string& base, const std::string& platformFolder,
                                                           const std::string& bookId) {
    return ServerFileAddress(base, platformFolder, bookId + DataSetDescriptionExtension);
}

std::string ContentLayout::ServerDataSetDatabaseAddress(const std::string& base, const std::string& platformFolder,
                                                        const std::string& bookId) {
    return ServerFileAddress(base, platformFolder, bookId + DataSetDatabaseExtension);
}

std::string ContentLayout::ServerCoverPhotoAddress(const std::string& base, const std::string& bookId) {
    return PathHelper::CombineIntoPath(base, {Constant::CoverPhotoFolderName, bookId + CoverPhotoExtension});
}
