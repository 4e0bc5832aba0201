#pragma once
// Makes a clip's mouth-shape track from its sound, so authors need not time the
// shapes by hand. The sound is analysed every 10 ms (loudness and spectrum):
// silence rests the mouth, short pauses inside speech close the lips, hissing
// sounds take the consonant shapes and vowels their shape from the formants.
// Given the spoken text, the shapes come from the text instead, fitted in
// order to the sound. Louder speech opens the mouth wider.
#include <string_view>
#include <vector>

#include "platform/lipsync/MouthShapeKey.h"

namespace engine {
class AudioClip;
}

namespace lipsync {

struct MouthShapeTrack {
    /// The keys in time order, from a key at 0; empty speech gives one rest key.
    std::vector<MouthShapeKey> keys;
    /// Whether the text set the shapes (false: no text given, or it could not
    /// be fitted to the sound and the sound alone was used).
    bool pacedByText = false;

    /// The track of a sound, and of the text spoken in it when not empty.
    static MouthShapeTrack Make(const engine::AudioClip& audio, std::string_view text = {});
};

}  // namespace lipsync
