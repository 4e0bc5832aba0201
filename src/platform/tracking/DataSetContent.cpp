/*
 * Builds the word index of a loaded dataset and decodes its stored pictures on request. BuildIndex
 * needs the targets and the vocabulary in place and derives the postings, the idf weights and the
 * posting length limit from them. The two picture methods work separately from the index and read
 * from the open database at the time of the call.
 */
#include "platform/tracking/DataSetContent.h"

#include "platform/tracking/DataSetArchive.h"
#include "platform/tracking/DatabaseFile.h"

#include <opencv2/imgcodecs.hpp>
#include <opencv2/imgproc.hpp>

#include <algorithm>
#include <cmath>

namespace tracking {

void DataSetContent::BuildIndex() {
    std::uint32_t words = vocabulary.WordCount();
    postings.assign(words, {});
    std::vector<std::uint32_t> documentCount(words, 0);
    std::size_t features = 0;
    for (std::uint32_t t = 0; t < targets.size(); ++t) {
        for (std::uint32_t f = 0; f < targets[t].words.size(); ++f) {
            Posting& p = postings[targets[t].words[f]];
            // Targets are visited in order, so a last entry other than t means this is the word's
            // first feature in t, and a target counts once however often it repeats the word.
            if (p.targets.empty() || p.targets.back() != t) documentCount[targets[t].words[f]]++;
            p.targets.push_back(t);
            const std::uint8_t* d = targets[t].descriptors.ptr(static_cast<int>(f));
            p.descriptors.insert(p.descriptors.end(), d, d + 32);
            ++features;
        }
    }
    // Four times the average posting length, but at least 64: 100000 features over 1000 words give
    // 400.
    longestUsefulPosting = std::max<std::size_t>(64, 4 * features / std::max<std::uint32_t>(1, words));
    idf.assign(words, 0.0f);
    // The added 1 keeps the weight above zero even for a word found in all targets: with 9 targets
    // that is log(10/9), about 0.11, against log(10), about 2.3, for a word in just one. Unused
    // words stay at 0.
    for (std::uint32_t w = 0; w < words; ++w)
        if (documentCount[w] > 0)
            idf[w] = std::log(static_cast<float>(targets.size() + 1) / static_cast<float>(documentCount[w]));
}

cv::Mat DataSetContent::PagePicture(std::size_t index, std::string& error) const {
    std::vector<std::uint8_t> bytes;
    std::string missing;
    if (!database || index >= targets.size() || !database->Read(DataSetArchive::PagePictureEntry(index), bytes, missing))
        return {};
    cv::Mat bgr = cv::imdecode(bytes, cv::IMREAD_COLOR);
    if (bgr.empty()) {
        error = "page picture " + std::to_string(index) + " is not a readable image";
        return {};
    }
    cv::Mat rgb;
    // imdecode delivers BGR, while callers are promised RGB.
    cv::cvtColor(bgr, rgb, cv::COLOR_BGR2RGB);
    return rgb;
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
