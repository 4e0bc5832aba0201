/*
 * Loads each page picture, adds it to the dataset builder under its target name and width, then
 * builds the pair and turns the builder's report into warnings. The first page that fails ends the
 * work before Build is called.
 */
#include "content/DatasetStep.h"

#include <string>

#include "platform/tracking/DataSetBuilder.h"

namespace tools {

std::string WriteDataset(const std::vector<DatasetPage>& pages, const std::filesystem::path& xml, bool pagePictures,
                         std::vector<std::string>& warnings) {
    tracking::DataSetBuilder builder;
    builder.SetPagePictures(pagePictures);
    for (const DatasetPage& page : pages) {
        std::string error;
        const tracking::Image image = tracking::LoadImageFile(page.image.string(), error);
        if (image.Empty()) return page.image.string() + ": " + error;
        if (!builder.Add(page.target, image, page.width)) return page.target + ": " + builder.LastError();
    }
    tracking::BuildReport report;
    if (!builder.Build(xml.string(), report)) return builder.LastError();
    // Report entries are matched to pages by position, so pages must be added in their given
    // order; the double bound covers lists of different length.
    for (size_t i = 0; i < report.images.size() && i < pages.size(); ++i)
        for (const std::string& warning : report.images[i].warnings)
            warnings.push_back(pages[i].image.string() + ": rated " + std::to_string(report.images[i].rating) + "/5: " + warning);
    return "";
}

}  // namespace tools
