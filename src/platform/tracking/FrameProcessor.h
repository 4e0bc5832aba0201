#pragma once
// The tracking pipeline for one frame at a time: follow known pages, search for new ones,
// smooth, compute poses and statuses. Deterministic and single-threaded; ImageTracker runs
// it on a worker thread.
#include "platform/tracking/CameraIntrinsics.h"
#include "platform/tracking/Frame.h"
#include "platform/tracking/FrameResult.h"
#include "platform/tracking/TrackerSettings.h"

#include <memory>
#include <vector>

namespace tracking {

class DataSet;

/// Processes frames one by one against the datasets it is given.
class FrameProcessor {
public:
    /// Frame levels one search band looks at and the features it takes from them.
    struct SearchBand {
        int firstLevel, levelCount, features;
    };
    /// The bands the search takes in turn, so that no frame pays for all of them.
    static constexpr SearchBand kSearchBands[] = {{0, 2, 700}, {2, 4, 500}};
    /// The index's best guesses verified per search, at most.
    static constexpr int kCandidates = 6;
    /// Correlation with the page picture a pose needs.
    static constexpr double kMinAgreement = 0.7;

    /// A processor with the given settings.
    explicit FrameProcessor(TrackerSettings settings = {});
    ~FrameProcessor();
    FrameProcessor(const FrameProcessor&) = delete;
    FrameProcessor& operator=(const FrameProcessor&) = delete;

    /// The camera's intrinsics (scaled to the frame size when frames differ).
    void SetIntrinsics(const CameraIntrinsics& intrinsics);

    /// The datasets to recognise; targets of datasets no longer listed lose their pose,
    /// and the returned changes say so.
    std::vector<StatusChange> SetDataSets(const std::vector<std::shared_ptr<const DataSet>>& sets);

    /// Processes one frame.
    FrameResult Process(const Frame& frame);

    /// Drops every target; returns the changes to NO_POSE of those that had a pose.
    std::vector<StatusChange> Reset();

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace tracking
