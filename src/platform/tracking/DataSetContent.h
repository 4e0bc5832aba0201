#pragma once
// The loaded contents of one dataset: its targets, vocabulary and inverted index.
#include "platform/tracking/TargetModel.h"
#include "platform/tracking/Vocabulary.h"

#include <memory>
#include <string>
#include <cstdint>
#include <utility>
#include <vector>

namespace tracking {

class DatabaseFile;

/// Targets of a dataset with the word index the recogniser queries.
struct DataSetContent {
    std::vector<TargetModel> targets;  ///< In the order of the description file.
    Vocabulary vocabulary;             ///< Shared by all targets of the dataset.

    /// The features of one word: their targets and a contiguous copy of their descriptors,
    /// so that a query scans memory in order.
    struct Posting {
        std::vector<std::uint32_t> targets;      ///< Target index of each feature.
        std::vector<std::uint8_t> descriptors;   ///< 32 bytes per feature.
    };
    std::vector<Posting> postings;  ///< One per word.
    std::vector<float> idf;         ///< Inverse document frequency of each word over the targets.
    std::size_t longestUsefulPosting = 0;  ///< Longer postings are too common to tell targets apart.

    std::shared_ptr<DatabaseFile> database;  ///< The open `.dat` file, for reference pictures.

    /// The stored reference picture (grey, kPictureSize long side) of a target; empty and `error` set when unreadable.
    cv::Mat ReferenceImage(std::size_t index, std::string& error) const;

    /// The stored colour page picture (RGB) of a target; empty when the dataset holds none
    /// (`error` set when one is there but unreadable).
    cv::Mat PagePicture(std::size_t index, std::string& error) const;

    /// Rebuilds postings and idf from the targets' words.
    void BuildIndex();
};

}  // namespace tracking
