#pragma once
// The mouth shapes of a written text, from its spelling: letters and common
// letter pairs map to visemes (English and other Latin-letter spellings alike),
// a run of one shape counts once, and between words and at punctuation comes
// an optional rest.
#include <string_view>
#include <vector>

#include "platform/lipsync/SpokenViseme.h"

namespace lipsync {

/// The text's shapes, opening and closing with an optional rest. Letters
/// outside a-z (digits, other scripts) are left out.
std::vector<SpokenViseme> TextVisemes(std::string_view text);

}  // namespace lipsync
