#include "content/DatasetStep.h"

#include "platform/tracking/DataSetBuilder.h"

namespace tools {

std::string WriteDataset(const std::vector<DatasetPage>& pages, const std::filesystem::path& xml) {
    tracking::DataSetBuilder builder;
    for (const DatasetPage& page : pages) {
        std::string error;
        tracking::Image image = tracking::LoadImageFile(page.image.string(), error);
        if (image.Empty()) return error;
        if (!builder.Add(page.target, image, page.width)) return builder.LastError();
    }
    tracking::BuildReport report;
    if (!builder.Build(xml.string(), report)) return builder.LastError();
    return "";
}

}  // namespace tools
