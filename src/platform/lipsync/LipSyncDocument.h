#pragma once
// The JSON document a lip-sync clip is stored as, beside its sound file:
//
//   {
//       "audio": "greeting.wav",
//       "shapes": [
//           {"time": 0.0, "shape": "Rest"},
//           {"time": 0.12, "shape": "E", "intensity": 0.8},
//           {"time": 0.31, "shape": "L"}
//       ]
//   }
//
// "audio" is the sound file's path relative to the document's folder and may
// not leave it; "intensity" is 1 when left out.
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Result.h"
#include "platform/lipsync/MouthShapeKey.h"

namespace lipsync {

struct LipSyncDocument {
    /// The sound file, relative to the document's folder.
    std::string audio;
    /// The keys in time order.
    std::vector<MouthShapeKey> shapes;

    /// Reads a document; keys come back sorted by time (equal times keep their
    /// order). A failure says what is wrong and where.
    static engine::Result<LipSyncDocument> Parse(std::string_view text);
    /// The document as indented JSON, times to the millisecond.
    std::string Write() const;
    /// True when a path stays inside the folder it is relative to.
    static bool IsConfinedPath(std::string_view path);
};

}  // namespace lipsync
