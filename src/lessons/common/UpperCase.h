#pragma once
// Upper-casing of content texts for comparisons that ignore case: ASCII letters
// only, so UTF-8 sequences pass through unchanged.
#include <string>

inline std::string UpperCase(std::string text) {
    for (char& c : text)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return text;
}
