#include "content/DatasetStep.h"

#include <fstream>

namespace tools {

// Stand-in until the tracking library's dataset builder is part of the tool: a
// description naming the targets and an empty database, which the tracker
// refuses to load.
std::string WriteDataset(const std::vector<DatasetPage>& pages, const std::filesystem::path& xml) {
    std::ofstream description(xml, std::ios::binary);
    description << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<DataSetStandIn>\n";
    for (const DatasetPage& page : pages) description << "  <ImageTarget name=\"" << page.target << "\" width=\"" << page.width << "\"/>\n";
    description << "</DataSetStandIn>\n";
    std::ofstream database(std::filesystem::path(xml).replace_extension(".dat"), std::ios::binary);
    description.close();
    database.close();
    return description && database ? "" : "cannot write " + xml.string();
}

}  // namespace tools
