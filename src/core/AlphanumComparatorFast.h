#pragma once
// Natural-order string comparison: runs of digits compare by their number, other
// runs by the collation of a locale, so "B2" comes before "B10".
#include <locale>
#include <string_view>

class AlphanumComparatorFast {
public:
    /// Collates with the environment's locale, or the "C" locale when that cannot be had.
    AlphanumComparatorFast();
    explicit AlphanumComparatorFast(const std::locale& collation);

    /// Negative when x comes first, 0 when they are equal, positive when y comes first.
    int Compare(std::string_view x, std::string_view y) const;
    /// True when x comes before y (for sorting).
    bool operator()(std::string_view x, std::string_view y) const { return Compare(x, y) < 0; }

private:
    int CompareChunks(std::string_view a, std::string_view b) const;
    std::locale collation_;
};
