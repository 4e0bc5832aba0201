#pragma once
// One mouth shape a text asks for, in the order it is spoken.
#include "platform/lipsync/Viseme.h"

namespace lipsync {

struct SpokenViseme {
    Viseme shape = Viseme::Rest;
    /// A pause the speaker may or may not make (between words, at punctuation).
    bool optional = false;

    friend bool operator==(const SpokenViseme&, const SpokenViseme&) = default;
};

}  // namespace lipsync
