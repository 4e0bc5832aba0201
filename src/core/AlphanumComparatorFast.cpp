#include "core/AlphanumComparatorFast.h"

#include <stdexcept>

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

/// The chunk of text starting at position: a maximal run of digits or of non-digits.
std::string_view NextChunk(std::string_view text, std::size_t& position) {
    const std::size_t start = position;
    const bool digits = IsDigit(text[position]);
    while (++position < text.size() && IsDigit(text[position]) == digits) {}
    return text.substr(start, position - start);
}

/// Compares two digit runs by value, whatever their length: leading zeros dropped,
/// then the shorter run is the smaller number, then digit by digit.
int CompareNumbers(std::string_view a, std::string_view b) {
    a.remove_prefix(std::min(a.find_first_not_of('0'), a.size()));
    b.remove_prefix(std::min(b.find_first_not_of('0'), b.size()));
    if (a.size() != b.size()) return a.size() < b.size() ? -1 : 1;
    const int order = a.compare(b);
    return order < 0 ? -1 : order > 0 ? 1 : 0;
}

std::locale EnvironmentCollation() {
    try {
        return std::locale("");
    } catch (const std::runtime_error&) {
        return std::locale::classic();
    }
}

}  // namespace

AlphanumComparatorFast::AlphanumComparatorFast() : collation_(EnvironmentCollation()) {}

AlphanumComparatorFast::AlphanumComparatorFast(const std::locale& collation) : collation_(collation) {}

int AlphanumComparatorFast::CompareChunks(std::string_view a, std::string_view b) const {
    if (IsDigit(a[0]) && IsDigit(b[0])) return CompareNumbers(a, b);
    return std::use_facet<std::collate<char>>(collation_).compare(a.data(), a.data() + a.size(), b.data(),
                                                                  b.data() + b.size());
}

int AlphanumComparatorFast::Compare(std::string_view x, std::string_view y) const {
    std::size_t p1 = 0, p2 = 0;
    while (p1 < x.size() && p2 < y.size()) {
        const std::string_view chunk1 = NextChunk(x, p1);
        const std::string_view chunk2 = NextChunk(y, p2);
        if (const int order = CompareChunks(chunk1, chunk2); order != 0) return order;
    }
    // Every chunk compared so far was equal. The string with chunks left over comes
    // after; when both ran out, the longer one (more leading zeros) comes after.
    if (p1 < x.size()) return 1;
    if (p2 < y.size()) return -1;
    return static_cast<int>(x.size()) - static_cast<int>(y.size());
}
