#include "platform/tracking/DataSetContent.h"

#include "platform/tracking/DataSetArchive.h"
#include "platform/tracking/DatabaseFile.h"

#include <opencv2/imgcodecs.hpp>

#include <algorithm>
#include <cmath>
#include <unordered_map>

namespace tracking {

void DataSetContent::BuildIndex() {
    std::uint32_t words = vocabulary.WordCount();
    std::vector<std::uint32_t> documentCount(words, 0);
    std::vector<std::unordered_map<std::uint32_t, int>> counts(targets.size());
    for (std::size_t t = 0; t < targets.size(); ++t) {
        for (std::uint32_t w : targets[t].words) counts[t][w]++;
        for (const auto& [w, n] : counts[t]) documentCount[w]++;
    }
    idf.assign(words, 0.0f);
    for (std::uint32_t w = 0; w < words; ++w)
        if (documentCount[w] > 0)
            idf[w] = std::log(static_cast<float>(targets.size() + 1) / static_cast<float>(documentCount[w]));
    postings.assign(words, {});
    targetNorms.assign(targets.size(), 0.0f);
    for (std::size_t t = 0; t < targets.size(); ++t)
        for (const auto& [w, n] : counts[t]) {
            float weight = static_cast<float>(n) * idf[w];
            postings[w].emplace_back(static_cast<std::uint32_t>(t), weight);
            targetNorms[t] += weight;
        }
}

cv::Mat DataSetContent::ReferenceImage(std::size_t index, std::string& error) const {
    std::vector<std::uint8_t> bytes;
    if (!database || index >= targets.size() || !database->Read(DataSetArchive::ImageEntry(index), bytes, error))
        return {};
    cv::Mat gray = cv::imdecode(bytes, cv::IMREAD_GRAYSCALE);
    if (gray.empty()) error = "reference picture " + std::to_string(index) + " is not a readable image";
    return gray;
}

}  // namespace tracking
