#pragma once
// The hashes a manifest carries over its entries and over the datasets; the build
// writes them and verify recomputes them the same way.
#include <filesystem>
#include <string>
#include <vector>

#include "core/records/AssetBundleData.h"

namespace tools {

/// SHA-256 over the entries written as records, in order.
std::string BundleListHash(const std::vector<AssetBundleData>& entries);
/// SHA-256 over each dataset file's name and SHA-256, in order; unreadable files
/// count as empty.
std::string DataSetHash(const std::vector<std::filesystem::path>& files);

}  // namespace tools
