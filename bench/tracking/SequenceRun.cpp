/*
 * Drives a synthetic source and a frame processor in lockstep and keeps what each frame cost and
 * found, next to the true poses. The helpers below turn those records into errors and percentiles.
 */
#include "SequenceRun.h"

#include <glm/glm.hpp>

#include <algorithm>
#include <chrono>

namespace tracking::bench {

std::vector<FrameRecord> RunSequence(SyntheticSource& source, FrameProcessor& processor, int count, double fps,
                                     const std::function<void(int)>& each) {
    std::vector<FrameRecord> records;
    records.reserve(count);
    for (int n = 0; n < count; ++n) {
        if (each) each(n);
        FrameRecord r;
        r.time = n / fps;
        Frame frame;
        source.Read(r.time, frame);
        // The clock starts after the frame is rendered, so totalMs holds the cost of Process
        // alone.
        auto start = std::chrono::steady_clock::now();
        r.result = processor.Process(frame);
        r.totalMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        r.trackingMs = r.result.trackingMs;
        r.searchMs = r.result.searchMs;
        r.truth = source.Truth(r.time);
        records.push_back(std::move(r));
    }
    return records;
}

double CornerError(const TargetResult& got, const TruePose& truth) {
    double worst = 0;
    for (int i = 0; i < 4; ++i) worst = std::max<double>(worst, glm::length(got.corners[i] - truth.corners[i]));
    return worst;
}

const TargetResult* Find(const FrameRecord& r, const std::string& name) {
    for (const auto& t : r.result.targets)
        if (t.name == name) return &t;
    return nullptr;
}

// Interpolates between neighbouring ranks. For 10, 20, 30, 40 and p = 50 the rank is 1.5, which
// gives 25. At p = 100 hi is clamped to the last value; no values give 0.
double Percentile(std::vector<double> values, double p) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    double rank = p / 100.0 * (values.size() - 1);
    auto lo = static_cast<std::size_t>(rank);
    std::size_t hi = std::min(lo + 1, values.size() - 1);
    return values[lo] + (values[hi] - values[lo]) * (rank - lo);
}

}  // namespace tracking::bench
