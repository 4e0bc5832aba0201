/*
 * Checks the helpers that describe a file by its size in megabytes and its SHA-256 hash, and the
 * merge of one table of trackables into another. The files they work on lie in the temporary
 * folder of a TestWorld, so a case writes its input there and, for the merge, reads the table back
 * from disk.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "content/FileFacts.h"
#include "content/TrackableMerge.h"
#include "core/records/PagelumeTrackableList.h"
#include "platform/engine/JsonRecord.h"
#include "support/TestWorld.h"

using namespace tools;

namespace {

TEST(FileFactsTest, SizesInMegabytesAndHashes) {
    // Sizes round up to the next hundredth of 1048576 bytes: a single byte already shows as
    // "0.01", and 1048577 as "1.01", where rounding to the nearest would give "1.00".
    const std::vector<std::pair<std::uintmax_t, std::string>> sizes = {
        {0, "0.00"}, {1, "0.01"}, {1048576, "1.00"}, {1572864, "1.50"}, {1048577, "1.01"}, {52428800, "50.00"}};
    for (const auto& [bytes, text] : sizes) EXPECT_EQ(MegabytesText(bytes), text) << bytes;
    EXPECT_EQ(Sha256("abc"), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
    TestWorld test;
    std::ofstream(test.dataPath() / "abc") << "abc";
    EXPECT_EQ(Sha256OfFile(test.dataPath() / "abc"), Sha256("abc"));
    EXPECT_FALSE(Sha256OfFile(test.dataPath() / "missing"));
}

TEST(TrackableMergeTest, EntriesReplaceTheirNamesakesAndTheRestStays) {
    TestWorld test;
    const auto entries = test.dataPath() / "entries.json", table = test.dataPath() / "table.json";
    std::ofstream(entries) << R"({ "list": [ { "trackableName": "B", "assetBundleName": "b2" }, { "trackableName": "C", "assetBundleName": "c" } ] })";
    std::ofstream(table) << R"({ "list": [ { "trackableName": "A", "assetBundleName": "a" }, { "trackableName": "B", "assetBundleName": "b1" } ] })";
    // The returned text is the fault, empty on success; the second path is both input and output.
    ASSERT_EQ(MergeTrackables(entries, table), "");
    std::ifstream in(table);
    auto merged = engine::ReadRecord<PagelumeTrackableList>(std::string(std::istreambuf_iterator<char>(in), {}));
    ASSERT_TRUE(merged.ok());
    std::vector<std::string> result;
    for (const auto& t : merged.value().list) result.push_back(t.trackableName + "=" + t.assetBundleName);
    // B takes its new value in its old place, and C, unknown to the table, goes to the end.
    EXPECT_EQ(result, (std::vector<std::string>{"A=a", "B=b2", "C=c"}));

    std::ofstream(table, std::ios::trunc) << "{ broken";
    EXPECT_NE(MergeTrackables(entries, table), "");
    std::ifstream again(table);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(again), {}), "{ broken") << "a table it cannot read stays as it is";
}

}  // namespace
