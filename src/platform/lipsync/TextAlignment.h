#pragma once
// Fits a text's mouth shapes to a recording of it: every analysed frame gets
// one of the text's shapes, in the text's order, each shape on the frames that
// suit it best (vowels on loud voiced sound, rests on silence, closed lips on
// short pauses and quiet sound), so the text sets the shapes and the sound
// their pace.
#include <optional>
#include <vector>

#include "platform/lipsync/SpeechFrame.h"
#include "platform/lipsync/SpokenViseme.h"

namespace lipsync {

/// The shape of every frame, or nothing when the text cannot be fitted (more
/// shapes than the sound has time for, or too long a text to fit at once).
std::optional<std::vector<Viseme>> AlignText(const std::vector<SpeechFrame>& frames,
                                             const std::vector<SpokenViseme>& spoken);

}  // namespace lipsync
