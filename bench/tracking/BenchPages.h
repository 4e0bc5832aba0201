#pragma once
// Generated pages and datasets of many pages for the tracking benchmark.
#include "platform/tracking/DataSet.h"
#include "platform/tracking/Image.h"

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace tracking::bench {

/// Printed width of every benchmark page, in metres.
constexpr float kPageWidth = 0.2f;

/// The page of a seed at rendering size (566 x 800), as the camera films it.
Image BenchPage(int seed);

/// The target name of a seed ("P00042").
std::string PageName(int seed);

/// A folder of this process under the system's temporary folder ("NAME-PID"), so that
/// benchmark runs side by side never build into each other's datasets.
std::filesystem::path ScratchFolder(const std::string& name);

/// A named page picture.
struct NamedPage {
    std::string name;
    Image image;
};

/// A dataset of `count` pages built into `folder`, loaded: the `first` pages, then generated
/// pages 0, 1, ... up to the count; `bytes` gets the `.dat` size and `buildSeconds` the time
/// the build took.
std::shared_ptr<DataSet> BuildPages(int count, const std::filesystem::path& folder, std::uintmax_t& bytes,
                                    double& buildSeconds, const std::vector<NamedPage>& first = {});

}  // namespace tracking::bench
