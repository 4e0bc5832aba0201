#pragma once
// A book's target dataset pair (<id>.xml and <id>.dat), made from its page
// pictures by the tracking library's dataset builder.
#include <filesystem>
#include <string>
#include <vector>

namespace tools {

/// One page of a book's dataset.
struct DatasetPage {
    std::string target;
    std::filesystem::path image;
    /// The printed width.
    float width = 0;
};

/// Writes the pair: `xml` and the ".dat" beside it, with the page pictures in colour
/// when asked. "" on success, else the fault; a page picture that will track badly
/// adds a line to `warnings`.
std::string WriteDataset(const std::vector<DatasetPage>& pages, const std::filesystem::path& xml, bool pagePictures,
                         std::vector<std::string>& warnings);

}  // namespace tools
