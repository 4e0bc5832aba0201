/*
 * Folds UTF-8 text through ICU's UTF-16 strings for matching, and upper-cases ASCII letters byte
 * by byte, which leaves multi-byte UTF-8 sequences intact.
 */
#include "core/CaseFolding.h"

#include <unicode/unistr.h>

std::string CaseFolding::Fold(std::string_view utf8) {
    icu::UnicodeString text = icu::UnicodeString::fromUTF8(icu::StringPiece(utf8.data(), static_cast<int32_t>(utf8.size())));
    std::string folded;
    text.foldCase().toUTF8String(folded);
    return folded;
}

std::string CaseFolding::AsciiUpper(std::string text) {
    for (char& c : text)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return text;
}
