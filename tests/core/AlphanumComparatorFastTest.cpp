/*
 * Checks the natural order used for book ids, in which runs of digits compare by value and text by
 * a language's collation. Tables of pairs fix the expected signs, and a run over triples of
 * awkward ids shows that the order is consistent enough to sort with. Another test changes LC_ALL
 * to see which language a comparator built without an argument takes. The last test covers the
 * list difference of PLLinqMethods.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "core/AlphanumComparatorFast.h"
#include "core/PLLinqMethods.h"

namespace {

// Compare may return more than one step, such as -3, so the tables compare signs.
int Sign(int v) { return (v > 0) - (v < 0); }

TEST(AlphanumComparatorFastTest, NaturalOrder) {
    const AlphanumComparatorFast compare("");
    struct Case {
        const char* x;
        const char* y;
        int sign;
    };
    // In "B2" and "B10" the letters are equal and 2 is less than 10. "007" and "7" have the same
    // value, so the one with more zeros comes later.
    const std::vector<Case> cases = {
        {"B2", "B10", -1},
        {"B10", "B2", 1},
        {"Book", "Book", 0},
        {"abc", "abcd", -1},
        {"a1", "a01", -1},
        {"007", "7", 1},
        {"page9", "page10b", -1},
        {"", "a", -1},
        {"", "", 0},
        {"a", "B", -1},  // by the language's collation, not by character code
        {"a-book", "B-book", -1},
        {"Äpfel", "Birnen", -1},
        {"a", "A", -1},  // equal letters: small before capital
        // Digit runs beyond 32 bits compare by value, then leading zeros.
        {"a2147483648", "a2147483647", 1},
        {"a99999999999", "a100000000000", -1},
        {"x00000000000000000001", "x2", -1},
        {"x99999999999999999999", "x99999999999999999999", 0},
        // Equal chunks with text left over on one side: that side comes after.
        {"1a", "01", 1},
        {"01", "1b", -1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Sign(compare.Compare(c.x, c.y)), c.sign) << c.x << " vs " << c.y;
        // Swapping the arguments must turn the sign round; a zero stays zero.
        EXPECT_EQ(Sign(compare.Compare(c.y, c.x)), -c.sign) << c.y << " vs " << c.x;
    }
    EXPECT_EQ(compare.Compare("a1", "a01"), -1) << "the difference of the lengths, not only its sign";
    // One digit against four: 1 - 4 = -3.
    EXPECT_EQ(compare.Compare("7", "0007"), -3);
}

TEST(AlphanumComparatorFastTest, SortsShelvesConsistently) {
    std::vector<std::string> ids = {"B10", "B2", "A", "B1"};
    // Comparing plain characters would put B10 before B2.
    std::sort(ids.begin(), ids.end(), PLLinqMethods::alphanumComparator);
    EXPECT_EQ(ids, (std::vector<std::string>{"A", "B1", "B2", "B10"}));

    // A strict weak order over awkward ids, so sorting never misbehaves.
    const AlphanumComparatorFast compare("");
    const std::vector<std::string> awkward = {"1a", "01", "1b", "1", "a1", "a01", "a001", "B2", "B10", "",
                                              "9999999999", "10000000000", "abc", "abcd", "x0", "x00", "-", "é2",
                                              "e\u0301", "\u00e9", "A", "a", "Äpfel"};
    // std::sort needs a strict weak order; without one its behaviour is undefined. The loops
    // therefore try each triple of ids.
    auto less = [&](const std::string& a, const std::string& b) { return compare.Compare(a, b) < 0; };
    for (const auto& a : awkward)
        for (const auto& b : awkward)
            for (const auto& c : awkward) {
                if (less(a, b) && less(b, c)) {
                    EXPECT_TRUE(less(a, c)) << a << " < " << b << " < " << c;
                }
                // Being equivalent must carry over too: if a ties with b and b with c, then a ties
                // with c.
                if (!less(a, b) && !less(b, a) && !less(b, c) && !less(c, b)) {
                    EXPECT_TRUE(!less(a, c) && !less(c, a)) << a << " ~ " << b << " ~ " << c;
                }
            }
}

TEST(AlphanumComparatorFastTest, CollatesByTheProcessLanguageOrTheRootCollation) {
    struct Case {
        const char* locale;
        std::string language;
        int zAndUmlaut;  // the sign of Compare("z", "ä"): Swedish puts ä after z
    };
    // The encoding and the part after "@" are cut off, so "de_DE.UTF-8@euro" gives "de_DE". An
    // unknown language keeps its name but sorts ä before z, as the root collation does.
    const std::vector<Case> cases = {{"C", "", 1},           {"C.UTF-8", "", 1},   {"POSIX", "", 1},
                                     {"xx_NOWHERE.UTF-8", "xx_NOWHERE", 1}, {"sv_SE.UTF-8", "sv_SE", -1},
                                     {"de_DE.UTF-8@euro", "de_DE", 1}};
    const char* previous = std::getenv("LC_ALL");
    // Copied at once, since setenv may invalidate the pointer that getenv returned.
    const std::string saved = previous ? previous : "";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.locale);
        // LC_ALL overrides the other locale variables, so the machine's own settings do not
        // matter. It has to be set before the comparator is built.
        setenv("LC_ALL", c.locale, 1);
        EXPECT_EQ(AlphanumComparatorFast::ProcessLanguage(), c.language);
        const AlphanumComparatorFast compare;
        EXPECT_LT(compare.Compare("a-book", "B-book"), 0);
        EXPECT_LT(compare.Compare("B2", "B10"), 0);
        EXPECT_EQ(Sign(compare.Compare("z", "\u00e4")), c.zAndUmlaut);
    }
    // A variable that was unset is removed again and not left empty, so later tests find the
    // environment as it was.
    if (previous)
        setenv("LC_ALL", saved.c_str(), 1);
    else
        unsetenv("LC_ALL");
}

TEST(PLLinqMethodsTest, ExceptFrom) {
    using List = std::vector<std::string>;
    // Each occurrence of an excluded value goes, and the rest keeps its order.
    EXPECT_EQ(PLLinqMethods::ExceptFrom(List{"a", "b", "a", "c"}, List{"a"}), (List{"b", "c"}));
    EXPECT_EQ(PLLinqMethods::ExceptFrom(List{"a", "b"}, List{}), (List{"a", "b"}));
    EXPECT_EQ(PLLinqMethods::ExceptFrom(List{"b", "b", "c"}, List{"c", "x"}), (List{"b", "b"})) << "repeats are kept";
    EXPECT_TRUE(PLLinqMethods::ExceptFrom(List{}, List{"a"}).empty());
}

}  // namespace
