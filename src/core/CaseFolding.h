#pragma once
// Case-insensitive matching of text in any script: the Unicode case folding of
// UTF-8 text, so "ÄRZTE", "Ärzte" and "ärzte" all fold to the same string.
#include <string>
#include <string_view>

struct CaseFolding {
    /// The case-folded form of UTF-8 text (ill-formed sequences become U+FFFD).
    static std::string Fold(std::string_view utf8);
};
