/*
 * Checks that decoding keeps well-formed UTF-8, drops a leading byte-order mark and replaces bytes
 * that form no valid character.
 */
#include "platform/engine/net/Utf8Text.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(Utf8Text, KeepsValidTextAndRepairsTheRest) {
    struct Case {
        std::string bytes, text;
    };
    // U+FFFD in UTF-8. The "\xFF" "b" literal below is split because the hex escape would
    // otherwise swallow the b as another digit.
    const std::string bad = "\xEF\xBF\xBD";
    for (const Case& c : std::vector<Case>{
             {"plain", "plain"},
             {"\xEF\xBB\xBF{}", "{}"},                                   // byte-order mark dropped
             {"caf\xC3\xA9 \xF0\x9F\x93\x96", "caf\xC3\xA9 \xF0\x9F\x93\x96"},  // two- and four-byte
             {"a\xFF" "b", "a" + bad + "b"},                             // invalid byte
             {"\xC3", bad},                                              // cut short
             {"\xC0\xAF", bad + bad},                                    // overlong
             {"\xED\xA0\x80", bad + bad + bad},                          // surrogate
         }) {
        EXPECT_EQ(Utf8Text::Decode(c.bytes), c.text);
    }
}

}  // namespace
}  // namespace engine
