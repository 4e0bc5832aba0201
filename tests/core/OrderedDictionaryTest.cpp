/*
 * Checks that a keyed container keeps insertion order while keys are added, refused, removed and
 * overwritten.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/OrderedDictionary.h"

namespace {

TEST(OrderedDictionaryTest, KeepsInsertionOrderThroughAddsAndRemoves) {
    OrderedDictionary<std::string, int> map;
    map.reserve(40);
    EXPECT_TRUE(map.TryAdd("c", 1));
    EXPECT_TRUE(map.TryAdd("a", 2));
    EXPECT_TRUE(map.TryAdd("b", 3));
    EXPECT_FALSE(map.TryAdd("a", 9)) << "a key is held once";
    EXPECT_EQ(*map.Find("a"), 2);
    EXPECT_EQ(map.Keys(), (std::vector<std::string>{"c", "a", "b"}));

    EXPECT_TRUE(map.Remove("c"));
    EXPECT_FALSE(map.Remove("c"));
    // Assigning to a new key appends it, while assigning to a held key changes the value in place:
    // a goes from 2 to 5 and stays ahead of b.
    map["d"] = 4;
    map["a"] = 5;
    EXPECT_EQ(map.Keys(), (std::vector<std::string>{"a", "b", "d"}));
    EXPECT_EQ(map.Values(), (std::vector<int>{5, 3, 4}));
    EXPECT_EQ(*map.Find("d"), 4) << "the index follows the entries after a removal";
    EXPECT_EQ(map.Find("c"), nullptr);
    EXPECT_TRUE(map.ContainsKey("b"));
    EXPECT_EQ(map.size(), 3u);
}

}  // namespace
