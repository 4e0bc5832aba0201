#pragma once
// Runs a synthetic sequence through the frame pipeline on the calling thread and records,
// per frame, the processing time, the results and the truth.
#include "platform/tracking/FrameProcessor.h"
#include "platform/tracking/SyntheticSource.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace tracking::bench {

/// What one frame produced.
struct FrameRecord {
    double time = 0;
    double totalMs = 0;     ///< Wall time of the whole pipeline for this frame.
    double trackingMs = 0;  ///< Following known pages.
    double searchMs = 0;    ///< Looking for new ones.
    FrameResult result;
    std::vector<TruePose> truth;
};

/// Processes frames 0..count-1 at `fps`; `each` (optional) runs before every frame.
std::vector<FrameRecord> RunSequence(SyntheticSource& source, FrameProcessor& processor, int count, double fps = 30,
                                     const std::function<void(int)>& each = {});

/// Worst corner distance between a result and the truth, in pixels.
double CornerError(const TargetResult& got, const TruePose& truth);

/// The result for a page in a record, if it has a pose.
const TargetResult* Find(const FrameRecord& r, const std::string& name);

/// Percentile (0..100) of values.
double Percentile(std::vector<double> values, double p);

}  // namespace tracking::bench
