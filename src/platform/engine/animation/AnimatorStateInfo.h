#pragma once
// What an animator reports about the state a layer is in (or moving to).
#include <string_view>

namespace engine {

struct AnimatorStateInfo {
    int shortNameHash = 0;
    /// The hash of "Layer.State".
    int fullPathHash = 0;
    int tagHash = 0;
    /// Plays done: 0 at the start, 1 at the clip's end, growing on past 1.
    float normalizedTime = 0;
    /// Seconds one play lasts at the state's speed.
    float length = 0;
    float speed = 1;
    bool loop = false;

    /// True for the state's own name or its "Layer.State" path.
    bool IsName(std::string_view name) const;
    bool IsTag(std::string_view tag) const;
};

}  // namespace engine
