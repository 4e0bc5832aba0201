#pragma once
// Joining strings through one shared builder, so frequent joins allocate nothing
// beyond their result. Main thread only: the builder is shared and not re-entrant.
#include <string>
#include <vector>

struct StringHelper {
    /// firstString, then for each element the separator and the element.
    static std::string CombineStrings(char separator, const std::string& firstString,
                                      const std::vector<std::string>& nextStrings);
    /// firstString followed by every element.
    static std::string CombineStrings(const std::string& firstString, const std::vector<std::string>& nextStrings);

private:
    static std::string& sb();
};
