/*
 * Pins down how path pieces and plain strings are joined, mostly by comparing results with literal
 * text. The path joiner also serves the data folder lookups, which is why an absolute name
 * overrides the folder there as well. Only the data folder test needs a world, as it asks for real
 * locations.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/PathHelper.h"
#include "core/StringHelper.h"
#include "support/TestWorld.h"

namespace {

TEST(PathHelperTest, JoinRule) {
    struct Case {
        std::string first;
        std::vector<std::string> next;
        std::string joined;
    };
    // Pieces are taken from left to right, with a slash added only where the left side lacks one.
    // A piece that starts with a slash discards everything before it: a and b give a/b, /abs
    // replaces that, and c makes /abs/c.
    const std::vector<Case> cases = {
        {"base/", {"android"}, "base/android"},
        {"base", {"android"}, "base/android"},
        {"base", {"/data/x.json"}, "/data/x.json"},
        {"", {"android"}, "android"},
        {"http://host/", {"android-dev-1-2-0", "manifest.json"}, "http://host/android-dev-1-2-0/manifest.json"},
        {"http://host", {"coverphotos", "B1.png"}, "http://host/coverphotos/B1.png"},
        {"a", {"b", "/abs", "c"}, "/abs/c"},
        {"a", {}, "a"},
        {"a", {""}, "a/"},
    };
    for (const Case& c : cases) EXPECT_EQ(PathHelper::CombineIntoPath(c.first, c.next), c.joined) << c.first;
}

TEST(PathHelperTest, DataFolderPaths) {
    TestWorld test;
    const std::string data = test.dataPath().string();
    EXPECT_EQ(PathHelper::GetAssetPathFromAppDataPath("m.json"), data + "/assetbundle/m.json");
    EXPECT_EQ(PathHelper::GetDataSetPathFromAppDataPath("B1.xml"), data + "/Vuforia/B1.xml");
    EXPECT_EQ(PathHelper::GetAssetPathFromAppDataPath("/elsewhere/m.json"), "/elsewhere/m.json");
}

TEST(StringHelperTest, CombineStrings) {
    // With a leading char the parts are separated by it, and dashes already inside a part are left
    // alone. The form without a char appends the parts directly.
    EXPECT_EQ(StringHelper::CombineStrings('-', "android-dev", {"1-2-3"}), "android-dev-1-2-3");
    EXPECT_EQ(StringHelper::CombineStrings('-', "a", {"b", "c"}), "a-b-c");
    EXPECT_EQ(StringHelper::CombineStrings('-', "alone", {}), "alone");
    EXPECT_EQ(StringHelper::CombineStrings("ABC", {".xml"}), "ABC.xml");
    EXPECT_EQ(StringHelper::CombineStrings("ABC", {}), "ABC");
    EXPECT_EQ(StringHelper::CombineStrings("x", {"1", "2"}), "x12") << "the shared builder starts empty on every call";
}

}  // namespace
