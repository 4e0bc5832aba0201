#pragma once
// A mouth at one moment: how strongly each viseme shows, 0 (not at all) to 1.
// All zero is the rest mouth; while one shape blends into the next two show.
#include <array>

#include "platform/lipsync/Viseme.h"

namespace lipsync {

struct MouthShape {
    std::array<float, kVisemeCount> weights{};

    /// The weight of one viseme (always 0 for Rest).
    float operator[](Viseme viseme) const { return weights[static_cast<std::size_t>(viseme)]; }
    /// Adds weight to a viseme; Rest takes none.
    void Add(Viseme viseme, float weight) {
        if (viseme != Viseme::Rest) weights[static_cast<std::size_t>(viseme)] += weight;
    }
    /// True when no viseme shows.
    bool IsRest() const {
        for (float w : weights)
            if (w != 0) return false;
        return true;
    }
};

}  // namespace lipsync
