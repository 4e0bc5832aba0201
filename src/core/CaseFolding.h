#pragma once
// Case-insensitive matching of text in any script: the Unicode case folding of
// UTF-8 text, so "ÄRZTE", "Ärzte" and "ärzte" all fold to the same string; and the
// upper case of names written in ASCII (target names, player names).
#include <string>
#include <string_view>

struct CaseFolding {
    /// The case-folded form of UTF-8 text (ill-formed sequences become U+FFFD).
    static std::string Fold(std::string_view utf8);
    /// The text with its ASCII letters in upper case; every other byte (UTF-8
    /// sequences included) passes through unchanged.
    static std::string AsciiUpper(std::string text);
};
