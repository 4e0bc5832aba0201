#pragma once
// Where content lives: the files on the device and the addresses on the content
// server. A bundle file name, a dependency or a book id from a manifest or a
// catalogue becomes a device path only when it is a single file-name part; any
// other value names a file that is not on the device, so nothing is ever written,
// opened or deleted outside the data folders because of it.
#include <optional>
#include <string>
#include <string_view>

struct ContentLayout {
    /// The server catalogue's file name in the platform folder.
    static constexpr const char* ServerBookListFileName = "bookList.json";
    /// The extensions of a book's dataset pair and of its cover photo.
    static constexpr const char* DataSetDescriptionExtension = ".xml";
    static constexpr const char* DataSetDatabaseExtension = ".dat";
    static constexpr const char* CoverPhotoExtension = ".png";

    /// Not empty, no "/" or "\", neither "." nor "..".
    static bool IsSingleFileNamePart(std::string_view name);

    // ---- the device: nothing when the name is not a single file-name part -------
    /// The local asset folder's file of a bundle (by its file or a dependency entry).
    static std::optional<std::string> LocalAssetBundlePath(const std::string& file);
    /// The local dataset folder's (book id).xml and (book id).dat.
    static std::optional<std::string> LocalDataSetDescriptionPath(const std::string& bookId);
    static std::optional<std::string> LocalDataSetDatabasePath(const std::string& bookId);
    /// The local cover photo folder's (book id).png.
    static std::optional<std::string> LocalCoverPhotoPath(const std::string& bookId);

    // ---- the server: B is the base address, F the platform folder -----------------
    /// B/F/file: the manifest, a bundle, or a dataset file.
    static std::string ServerFileAddress(const std::string& base, const std::string& platformFolder,
                                         const std::string& file);
    /// B/F/bookList.json.
    static std::string ServerBookListAddress(const std::string& base, const std::string& platformFolder);
    /// B/F/(book id).xml and B/F/(book id).dat.
    static std::string ServerDataSetDescriptionAddress(const std::string& base, const std::string& platformFolder,
                                                       const std::string& bookId);
    static std::string ServerDataSetDatabaseAddress(const std::string& base, const std::string& platformFolder,
                                                    const std::string& bookId);
    /// B/coverphotos/(book id).png: cover photos are not inside the platform folder.
    static std::string ServerCoverPhotoAddress(const std::string& base, const std::string& bookId);
};
