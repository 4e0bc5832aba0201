/*
 * Turns seed numbers into page pictures and target names, and builds and loads whole datasets from
 * them. A generated target gets its picture and its name from the same seed, so "P00042" leads
 * back to BenchPage(42).
 */
#include "BenchPages.h"

#include "platform/tracking/DataSetBuilder.h"
#include "platform/tracking/PageGenerator.h"

#include <opencv2/core.hpp>

#include <chrono>
#include <cstdio>
#include <vector>

#include <unistd.h>

namespace tracking::bench {

Image BenchPage(int seed) { return PageGenerator::Page(static_cast<std::uint32_t>(seed), 566, 800); }

std::string PageName(int seed) {
    char name[16];
    std::snprintf(name, sizeof name, "P%05d", seed);
    return name;
}

std::filesystem::path ScratchFolder(const std::string& name) {
    return std::filesystem::temp_directory_path() / (name + "-" + std::to_string(getpid()));
}

// The clock covers rendering, adding and building the pages, but not loading them. A failed build
// or load prints its reason and returns null, so callers must test the result.
std::shared_ptr<DataSet> BuildPages(int count, const std::filesystem::path& folder, std::uintmax_t& bytes,
                                    double& buildSeconds, const std::vector<NamedPage>& first) {
    auto start = std::chrono::steady_clock::now();
    DataSetBuilder builder;
    for (const NamedPage& page : first) builder.Add(page.name, page.image, kPageWidth);
    int generated = count - static_cast<int>(first.size());
    // At most 256 generated pictures wait here at a time: 600 pages go as 256, 256 and 88. Each
    // worker writes its own elements of the chunk, and the builder is used only outside the
    // parallel loop, in seed order.
    constexpr int kChunk = 256;
    for (int from = 0; from < generated; from += kChunk) {
        int n = std::min(kChunk, generated - from);
        std::vector<Image> pages(n);
        cv::parallel_for_(cv::Range(0, n), [&](const cv::Range& r) {
            for (int i = r.start; i < r.end; ++i) pages[i] = BenchPage(from + i);
        });
        for (int i = 0; i < n; ++i) builder.Add(PageName(from + i), pages[i], kPageWidth);
    }
    std::filesystem::create_directories(folder);
    std::string stem = first.empty() ? "Pages" : "Real";
    std::string xml = (folder / (stem + std::to_string(count) + ".xml")).string();
    BuildReport report;
    if (!builder.Build(xml, report)) {
        std::fprintf(stderr, "build failed: %s\n", builder.LastError().c_str());
        return nullptr;
    }
    buildSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    bytes = report.databaseBytes;
    auto ds = std::make_shared<DataSet>();
    if (!ds->Load(xml, StorageType::Absolute)) {
        std::fprintf(stderr, "load failed: %s\n", ds->LastError().c_str());
        return nullptr;
    }
    return ds;
}

}  // namespace tracking::bench
