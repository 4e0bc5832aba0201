#pragma once
// Natural-order string comparison: runs of digits compare by their number, other
// runs by the collation of a language, so "B2" comes before "B10" and "a-book"
// before "B-book".
#include <memory>
#include <string>
#include <string_view>

class AlphanumComparatorFast {
public:
    /// Collates by the process locale when it names a language (LC_ALL, LC_COLLATE,
    /// LANG), else ("C", "POSIX", "C.UTF-8", none) by the root collation.
    AlphanumComparatorFast();
    /// Collates by a locale name such as "de_DE.UTF-8" or "sv"; "" is the root collation.
    explicit AlphanumComparatorFast(const std::string& localeName);

    /// The language collated by, as a locale name ("" for the root collation).
    static std::string ProcessLanguage();

    /// Negative when x comes first, 0 when they are equal, positive when y comes first.
    int Compare(std::string_view x, std::string_view y) const;
    /// True when x comes before y (for sorting).
    bool operator()(std::string_view x, std::string_view y) const { return Compare(x, y) < 0; }

private:
    struct Collation;
    int CompareChunks(std::string_view a, std::string_view b) const;
    std::shared_ptr<const Collation> collation_;
};
