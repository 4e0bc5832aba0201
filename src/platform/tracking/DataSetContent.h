#pragma once
// The loaded contents of one dataset: its targets, vocabulary and inverted index.
#include "platform/tracking/TargetModel.h"
#include "platform/tracking/Vocabulary.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace tracking {

class DatabaseFile;

/// Targets of a dataset with the word index the recogniser queries.
struct DataSetContent {
    std::vector<TargetModel> targets;  ///< In the order of the description file.
    Vocabulary vocabulary;             ///< Shared by all targets of the dataset.

    /// Per word: (target index, weighted count) for every target that has the word.
    std::vector<std::vector<std::pair<std::uint32_t, float>>> postings;
    std::vector<float> idf;          ///< Inverse document frequency of each word.
    std::vector<float> targetNorms;  ///< Sum of weighted counts per target.

    std::shared_ptr<DatabaseFile> database;  ///< The open `.dat` file, for reference pictures.

    /// The stored reference picture (grey, kPictureSize long side) of a target; empty and `error` set when unreadable.
    cv::Mat ReferenceImage(std::size_t index, std::string& error) const;

    /// Rebuilds postings, idf and norms from the targets' words.
    void BuildIndex();
};

}  // namespace tracking
