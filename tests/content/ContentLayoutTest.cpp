/*
 * Checks how a content name becomes a path in the app's data folder or an address on the content
 * server. One test runs names through the four local path helpers and expects either four exact
 * paths or four empty results. The other builds server addresses from a base with and without a
 * closing slash and expects identical text.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "content/ContentLayout.h"
#include "support/TestWorld.h"

namespace {

TEST(ContentLayoutTest, OnlySingleFileNamePartsBecomeDevicePaths) {
    TestWorld test;
    const std::string data = test.dataPath().string();
    struct Case {
        std::string name;
        bool single;
    };
    // A dot is refused when it is the entire name, as in "." and "..", but "..bundle" passes.
    // Either kind of slash is refused wherever it stands, even at the end as in "x/".
    const std::vector<Case> cases = {
        {"page1.bundle", true}, {"B1", true},      {"*SAMPLES", true}, {"..bundle", true}, {"a b", true},
        {"", false},            {".", false},      {"..", false},      {"../x", false},    {"a/b", false},
        {"/etc/passwd", false}, {"a\\b", false},   {"..\\x", false},   {"x/", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ContentLayout::IsSingleFileNamePart(c.name), c.single) << c.name;
        const auto bundle = ContentLayout::LocalAssetBundlePath(c.name);
        const auto description = ContentLayout::LocalDataSetDescriptionPath(c.name);
        const auto database = ContentLayout::LocalDataSetDatabasePath(c.name);
        const auto cover = ContentLayout::LocalCoverPhotoPath(c.name);
        if (!c.single) {
            // A refused name must give no path from any of the four helpers. The loop then moves
            // on, since an empty optional would fail the comparisons below.
            EXPECT_FALSE(bundle || description || database || cover) << c.name;
            continue;
        }
        EXPECT_EQ(bundle, data + "/assetbundle/" + c.name);
        EXPECT_EQ(description, data + "/Vuforia/" + c.name + ".xml");
        EXPECT_EQ(database, data + "/Vuforia/" + c.name + ".dat");
        EXPECT_EQ(cover, data + "/coverphotos/" + c.name + ".png");
    }
}

TEST(ContentLayoutTest, ServerAddresses) {
    // Joining must leave one slash between host and folder for both bases.
    for (const std::string base : {"http://127.0.0.1:8080", "http://127.0.0.1:8080/"}) {
        const std::string folder = "android-dev-1-2-0";
        const std::string root = "http://127.0.0.1:8080/";
        EXPECT_EQ(ContentLayout::ServerFileAddress(base, folder, "PagelumeUpdate.json"),
                  root + folder + "/PagelumeUpdate.json");
        EXPECT_EQ(ContentLayout::ServerBookListAddress(base, folder), root + folder + "/bookList.json");
        EXPECT_EQ(ContentLayout::ServerDataSetDescriptionAddress(base, folder, "B1"), root + folder + "/B1.xml");
        EXPECT_EQ(ContentLayout::ServerDataSetDatabaseAddress(base, folder, "B1"), root + folder + "/B1.dat");
        EXPECT_EQ(ContentLayout::ServerCoverPhotoAddress(base, "B1"), root + "coverphotos/B1.png")
            << "cover photos are not inside the platform folder";
    }
}

}  // namespace
