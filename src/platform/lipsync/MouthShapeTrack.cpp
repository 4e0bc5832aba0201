#include "platform/lipsync/MouthShapeTrack.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>

#include "platform/lipsync/SpeechAnalysis.h"
#include "platform/lipsync/TextAlignment.h"
#include "platform/lipsync/TextVisemes.h"

namespace lipsync {
namespace {

// Pauses inside speech up to this many frames are lips closing, not rest.
constexpr std::size_t kClosureFrames = 15;
// A shape shows for at least this many frames; shorter runs join a neighbour.
constexpr std::size_t kMinimumRunFrames = 3;
// Frames on each side that vote on a frame's shape (sound alone).
constexpr std::size_t kVoteReach = 2;
// Sound analysis thresholds.
constexpr float kHissy = 0.5f, kQuietHiss = 0.4f, kOpen = 0.6f, kFront = 0.6f, kHalfOpen = 0.3f;

Viseme Classify(const SpeechFrame& frame) {
    if (!frame.voiced) return Viseme::Rest;
    if (frame.hiss > kHissy) return frame.loudness < kQuietHiss ? Viseme::FV : Viseme::Etc;
    if (frame.openness >= kOpen) return Viseme::AI;
    if (frame.frontness >= kFront) return Viseme::E;
    return frame.openness >= kHalfOpen ? Viseme::O : Viseme::U;
}

// Silences between voiced frames no longer than kClosureFrames become closed lips.
void CloseShortPauses(std::vector<Viseme>& shapes, const std::vector<SpeechFrame>& frames) {
    for (std::size_t i = 0; i < frames.size();) {
        if (frames[i].voiced) {
            ++i;
            continue;
        }
        std::size_t end = i;
        while (end < frames.size() && !frames[end].voiced) ++end;
        if (i > 0 && end < frames.size() && end - i <= kClosureFrames)
            std::fill(shapes.begin() + static_cast<std::ptrdiff_t>(i),
                      shapes.begin() + static_cast<std::ptrdiff_t>(end), Viseme::MBP);
        i = end;
    }
}

// Each voiced frame takes the shape most frames around it have (flicker removed).
std::vector<Viseme> Vote(const std::vector<Viseme>& shapes, const std::vector<SpeechFrame>& frames) {
    std::vector<Viseme> voted = shapes;
    for (std::size_t i = 0; i < shapes.size(); ++i) {
        if (!frames[i].voiced) continue;
        std::array<int, kVisemeCount> votes{};
        const std::size_t from = i >= kVoteReach ? i - kVoteReach : 0, to = std::min(shapes.size(), i + kVoteReach + 1);
        for (std::size_t j = from; j < to; ++j)
            if (frames[j].voiced) ++votes[static_cast<std::size_t>(shapes[j])];
        const auto best = std::max_element(votes.begin(), votes.end());
        if (*best > votes[static_cast<std::size_t>(shapes[i])]) voted[i] = static_cast<Viseme>(best - votes.begin());
    }
    return voted;
}

std::vector<Viseme> FromSound(const std::vector<SpeechFrame>& frames) {
    std::vector<Viseme> shapes(frames.size());
    std::transform(frames.begin(), frames.end(), shapes.begin(), Classify);
    CloseShortPauses(shapes, frames);
    return Vote(shapes, frames);
}

struct Run {
    std::size_t begin, end;
    Viseme shape;
};

// Runs of one shape, short ones joined to the run before (the first to the one after).
std::vector<Run> Runs(const std::vector<Viseme>& shapes) {
    std::vector<Run> runs;
    for (std::size_t i = 0; i < shapes.size(); ++i) {
        if (!runs.empty() && runs.back().shape == shapes[i])
            runs.back().end = i + 1;
        else
            runs.push_back({i, i + 1, shapes[i]});
    }
    std::vector<Run> joined;
    for (const Run& run : runs) {
        if (!joined.empty() && (run.end - run.begin < kMinimumRunFrames || joined.back().shape == run.shape))
            joined.back().end = run.end;
        else if (!joined.empty() && joined.back().end - joined.back().begin < kMinimumRunFrames && joined.size() == 1)
            joined.back() = {joined.back().begin, run.end, run.shape};
        else
            joined.push_back(run);
    }
    return joined;
}

// Open shapes open as wide as the speech is loud; closed ones close fully.
float Intensity(const Run& run, const std::vector<SpeechFrame>& frames) {
    if (run.shape == Viseme::Rest || run.shape == Viseme::MBP || run.shape == Viseme::FV) return 1;
    float sum = 0;
    for (std::size_t i = run.begin; i < run.end; ++i) sum += frames[i].loudness;
    const float loudness = sum / static_cast<float>(run.end - run.begin);
    return std::round((0.5f + 0.5f * loudness) * 100) / 100;
}

std::vector<MouthShapeKey> Keys(const std::vector<Viseme>& shapes, const std::vector<SpeechFrame>& frames) {
    std::vector<MouthShapeKey> keys;
    for (const Run& run : Runs(shapes))
        keys.push_back({static_cast<float>(run.begin) * kSpeechFrameSeconds, run.shape, Intensity(run, frames)});
    if (keys.empty()) keys.push_back({0, Viseme::Rest, 1});
    return keys;
}

}  // namespace

MouthShapeTrack MouthShapeTrack::Make(const engine::AudioClip& audio, std::string_view text) {
    const std::vector<SpeechFrame> frames = AnalyseSpeech(audio);
    const std::vector<SpokenViseme> spoken = TextVisemes(text);
    const bool hasShapes = std::any_of(spoken.begin(), spoken.end(), [](const SpokenViseme& s) { return !s.optional; });
    std::optional<std::vector<Viseme>> fitted = hasShapes ? AlignText(frames, spoken) : std::nullopt;
    MouthShapeTrack track;
    track.pacedByText = fitted.has_value();
    track.keys = Keys(fitted ? *fitted : FromSound(frames), frames);
    return track;
}

}  // namespace lipsync
