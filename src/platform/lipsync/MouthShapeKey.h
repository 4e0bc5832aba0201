#pragma once
// One key of a lip-sync track: from `time` on the mouth takes `shape`, until the
// next key.
#include "platform/lipsync/Viseme.h"

namespace lipsync {

struct MouthShapeKey {
    /// Seconds from the start of the clip's audio.
    float time = 0;
    Viseme shape = Viseme::Rest;
    /// How far the shape opens, 0 to 1 (louder speech, wider mouth).
    float intensity = 1;

    friend bool operator==(const MouthShapeKey&, const MouthShapeKey&) = default;
};

}  // namespace lipsync
