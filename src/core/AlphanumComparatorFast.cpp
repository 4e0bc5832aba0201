#include "core/AlphanumComparatorFast.h"

#include <cstdlib>

#include <unicode/coll.h>

#include "platform/engine/Log.h"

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

// A locale name without its encoding and modifier ("de_DE.UTF-8@euro" -> "de_DE"),
// "" for the locales that name no language.
std::string LanguageOf(std::string name) {
    name = name.substr(0, name.find_first_of(".@"));
    return name == "C" || name == "POSIX" ? std::string() : name;
}

}  // namespace

struct AlphanumComparatorFast::Collation {
    std::unique_ptr<icu::Collator> collator;
};

AlphanumComparatorFast::AlphanumComparatorFast() : AlphanumComparatorFast(ProcessLanguage()) {}

AlphanumComparatorFast::AlphanumComparatorFast(const std::string& localeName) {
    auto collation = std::make_shared<Collation>();
    UErrorCode status = U_ZERO_ERROR;
    const std::string language = LanguageOf(localeName);
    const icu::Locale locale = language.empty() ? icu::Locale::getRoot() : icu::Locale(language.c_str());
    collation->collator.reset(icu::Collator::createInstance(locale, status));
    if (U_FAILURE(status) || !collation->collator) {
        status = U_ZERO_ERROR;
        collation->collator.reset(icu::Collator::createInstance(icu::Locale::getRoot(), status));
        if (U_FAILURE(status)) collation->collator.reset();
        engine::LogWarning("no collation for the locale \"" + localeName + "\": the root collation is used");
    }
    collation_ = std::move(collation);
}

std::string AlphanumComparatorFast::ProcessLanguage() {
    for (const char* variable : {"LC_ALL", "LC_COLLATE", "LANG"})
        if (const char* value = std::getenv(variable); value && *value) return LanguageOf(value);
    return {};
}

int AlphanumComparatorFast::CompareChunks(std::string_view a, std::string_view b) const {
    if (IsDigit(a[0]) && IsDigit(b[0])) return CompareNumbers(a, b);
    UErrorCode status = U_ZERO_ERROR;
    const icu::Collator* collator = collation_->collator.get();
    const int order = collator ? collator->compareUTF8(icu::StringPiece(a.data(), static_cast<int32_t>(a.size())),
                                                       icu::StringPiece(b.data(), static_cast<int32_t>(b.size())), status)
                               : UCOL_EQUAL;
    if (U_SUCCESS(status) && order != UCOL_EQUAL) return order;
    const int bytes = a.compare(b);  // no collation, or equal by it: code units keep the order strict
    return bytes < 0 ? -1 : bytes > 0 ? 1 : 0;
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
