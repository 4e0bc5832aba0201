#pragma once
// Merging the target-table entries of built books into a target table file (the
// app's resource "PagelumeTrackableList").
#include <filesystem>
#include <string>

namespace tools {

/// Puts every entry of `entriesFile` into `tableFile`: an entry replaces the one
/// of the same trackableName, others are appended; the rest of the table stays.
/// The table is written whole. "" on success, else the fault (the table untouched).
std::string MergeTrackables(const std::filesystem::path& entriesFile, const std::filesystem::path& tableFile);

}  // namespace tools
