#include "platform/lipsync/TextAlignment.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <limits>

namespace lipsync {
namespace {

// The fewest frames a shape other than rest takes (30 ms).
constexpr std::size_t kShapeFrames = 3;
// The largest table of frames times states fitted at once (one byte each).
constexpr std::size_t kMaxCells = 200'000'000;
constexpr float kInfinity = std::numeric_limits<float>::infinity();

struct Vowel {
    Viseme shape;
    float openness, frontness;
};
constexpr std::array<Vowel, 6> kVowels = {{{Viseme::AI, 0.8f, 0.4f},
                                           {Viseme::E, 0.2f, 0.85f},
                                           {Viseme::O, 0.45f, 0.05f},
                                           {Viseme::U, 0.1f, 0.0f},
                                           {Viseme::WQ, 0.1f, 0.1f},
                                           {Viseme::L, 0.35f, 0.5f}}};

// How badly a shape suits a frame: 0 perfectly, higher worse.
float Cost(const SpeechFrame& frame, Viseme shape) {
    const auto vowel =
        std::find_if(kVowels.begin(), kVowels.end(), [shape](const Vowel& v) { return v.shape == shape; });
    if (!frame.voiced) {
        if (shape == Viseme::Rest) return 0.0f;
        if (shape == Viseme::MBP) return 0.3f;
        return vowel == kVowels.end() ? 0.6f : 1.5f;
    }
    if (shape == Viseme::Rest) return 0.8f + frame.loudness;
    if (shape == Viseme::MBP) return 0.2f + frame.loudness;
    if (shape == Viseme::FV) return 0.3f + std::abs(frame.hiss - 0.6f);
    if (shape == Viseme::Etc) return 0.5f + 0.3f * std::abs(frame.loudness - 0.5f);
    return 0.6f * (1 - frame.loudness) +
           0.3f * (std::abs(frame.openness - vowel->openness) + std::abs(frame.frontness - vowel->frontness)) +
           frame.hiss;
}

// The states of the fitting: each shape a chain of states, one per frame it
// must at least take; a frame either stays in the chain's last state or moves on.
struct States {
    std::vector<std::size_t> unit;   // the spoken shape of each state
    std::vector<std::size_t> first;  // first and last state of each spoken shape
    std::vector<std::size_t> last;

    explicit States(const std::vector<SpokenViseme>& spoken) {
        for (std::size_t u = 0; u < spoken.size(); ++u) {
            first.push_back(unit.size());
            const std::size_t length = spoken[u].shape == Viseme::Rest ? 1 : kShapeFrames;
            unit.insert(unit.end(), length, u);
            last.push_back(unit.size() - 1);
        }
    }
};

enum Step : std::uint8_t { kNone, kStay, kChain, kNext, kSkip };

// The best way into state s at a frame, given the costs of the frame before.
std::pair<float, Step> BestEntry(const States& states, const std::vector<SpokenViseme>& spoken,
                                 const std::vector<float>& before, std::size_t s) {
    const std::size_t u = states.unit[s];
    std::pair<float, Step> best{kInfinity, kNone};
    auto consider = [&best](float cost, Step step) {
        if (cost < best.first) best = {cost, step};
    };
    if (s == states.last[u]) consider(before[s], kStay);
    if (s != states.first[u]) {
        consider(before[s - 1], kChain);
    } else {
        if (u >= 1) consider(before[states.last[u - 1]], kNext);
        if (u >= 2 && spoken[u - 1].optional) consider(before[states.last[u - 2]], kSkip);
    }
    return best;
}

// The state a step came from.
std::size_t Previous(const States& states, std::size_t s, Step step) {
    const std::size_t u = states.unit[s];
    switch (step) {
        case kChain: return s - 1;
        case kNext: return states.last[u - 1];
        case kSkip: return states.last[u - 2];
        default: return s;
    }
}

}  // namespace

std::optional<std::vector<Viseme>> AlignText(const std::vector<SpeechFrame>& frames,
                                             const std::vector<SpokenViseme>& spoken) {
    const States states(spoken);
    const std::size_t count = states.unit.size();
    if (frames.empty() || count == 0 || frames.size() > kMaxCells / count) return std::nullopt;
    std::vector<Step> steps(frames.size() * count, kNone);
    std::vector<float> before(count, kInfinity), now(count);
    before[0] = Cost(frames[0], spoken[0].shape);
    if (spoken[0].optional && spoken.size() > 1) before[states.first[1]] = Cost(frames[0], spoken[1].shape);
    for (std::size_t f = 1; f < frames.size(); ++f) {
        for (std::size_t s = 0; s < count; ++s) {
            const auto [cost, step] = BestEntry(states, spoken, before, s);
            now[s] = cost + Cost(frames[f], spoken[states.unit[s]].shape);
            steps[f * count + s] = step;
        }
        std::swap(before, now);
    }
    std::size_t end = states.last.back();
    if (spoken.back().optional && spoken.size() > 1 && before[states.last[spoken.size() - 2]] < before[end])
        end = states.last[spoken.size() - 2];
    if (!std::isfinite(before[end])) return std::nullopt;
    std::vector<Viseme> shapes(frames.size());
    for (std::size_t f = frames.size(); f-- > 0;) {
        shapes[f] = spoken[states.unit[end]].shape;
        if (f > 0) end = Previous(states, end, steps[f * count + end]);
    }
    return shapes;
}

}  // namespace lipsync
