#pragma once
// Generated pages and datasets of many pages for the tracking benchmark.
#include "platform/tracking/DataSet.h"
#include "platform/tracking/Image.h"

#include <filesystem>
#include <memory>
#include <string>

namespace tracking::bench {

/// Printed width of every benchmark page, in metres.
constexpr float kPageWidth = 0.2f;

/// The page of a seed at rendering size (566 x 800), as the camera films it.
Image BenchPage(int seed);

/// The target name of a seed ("P00042").
std::string PageName(int seed);

/// A dataset of pages 0..count-1 built into `folder`, loaded; `bytes` gets the `.dat` size
/// and `buildSeconds` the time the build took.
std::shared_ptr<DataSet> BuildPages(int count, const std::filesystem::path& folder, std::uintmax_t& bytes,
                                    double& buildSeconds);

}  // namespace tracking::bench
