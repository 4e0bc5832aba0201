#pragma once
// The on-disk dataset pair: `<name>.xml` (target names and printed sizes) and `<name>.dat`
// (a zip archive holding a versioned header, the vocabulary, each target's features and
// its reference picture).
#include "platform/tracking/DataSetContent.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace tracking {

/// Reads and writes dataset pairs; every failure is reported as text, never a crash.
class DataSetArchive {
public:
    static constexpr std::uint32_t kFormatVersion = 1;  ///< Newest format this build reads and writes.

    /// The `.dat` path belonging to a `.xml` path (same stem).
    static std::string DatabasePath(const std::string& xmlPath);

    /// Writes both files (each first to a temporary name, then renamed into place).
    /// `jpegImages[i]` is the encoded reference picture of `content.targets[i]`;
    /// `pagePictures[i]`, when given, its page picture in colour (an optional entry that
    /// readers without it ignore).
    static bool Write(const std::string& xmlPath, const DataSetContent& content,
                      const std::vector<std::vector<std::uint8_t>>& jpegImages, std::string& error,
                      const std::vector<std::vector<std::uint8_t>>& pagePictures = {});

    /// Reads both files and builds the index; nothing and `error` set when either is
    /// missing, truncated, malformed or of a newer format.
    static std::shared_ptr<DataSetContent> Read(const std::string& xmlPath, std::string& error);

    /// The archive entry holding the reference picture of the target at `index`.
    static std::string ImageEntry(std::size_t index);

    /// The optional archive entry holding the colour page picture of the target at `index`.
    static std::string PagePictureEntry(std::size_t index);
};

}  // namespace tracking
