/*
 * Joins strings in one static builder that keeps its capacity between calls. Each join clears it
 * first, then returns a copy, so a later join cannot alter an earlier result.
 */
#include "core/StringHelper.h"

std::string& StringHelper::sb() {
    static std::string builder = [] {
        std::string b;
        b.reserve(50);
        return b;
    }();
    return builder;
}

std::string StringHelper::CombineStrings(char separator, const std::string& firstString,
                                         const std::vector<std::string>& nextStrings) {
    std::string& builder = sb();
    builder.clear();
    builder += firstString;
    // The separator goes before each further element: ',' with "a" and {"b", "c"} gives "a,b,c",
    // and an empty list gives "a".
    for (const std::string& next : nextStrings) (builder += separator) += next;
    return builder;
}

std::string StringHelper::CombineStrings(const std::string& firstString, const std::vector<std::string>& nextStrings) {
    std::string& builder = sb();
    builder.clear();
    builder += firstString;
    for (const std::string& next : nextStrings) builder += next;
    return builder;
}
