/*
 * Checks the data records in both directions: JSON text read into records, and records written
 * back as exact text. Lists of records are also turned into ordered maps by key, where the first
 * entry of a repeated key wins and a warning is logged. Log captures are set up before those
 * conversions so that the warnings can be counted. Reads return a result that is asserted to be ok
 * before its value is used.
 */
#include <gtest/gtest.h>

#include <ctime>
#include <regex>
#include <string>
#include <vector>

#include "core/records/PagelumeTrackableList.h"
#include "core/records/PagelumeUpdateRootObject.h"
#include "core/records/PublicationListData.h"
#include "core/records/SeriesInfo.h"
#include "platform/engine/JsonRecord.h"
#include "platform/engine/Log.h"

using engine::LogLevel;
using engine::ReadRecord;
using engine::WriteRecord;

namespace {

// The id comes first here so that the name can have a default, but the record itself is filled in
// the order name, category, id, description.
PublicationInfo Book(std::string id, std::string name = "Title") {
    return PublicationInfo{std::move(name), "Science", std::move(id), "About it"};
}

std::tm At(int year, int month, int day, int hour, int minute) {
    // std::tm counts years from 1900 and months from 0, so March 2024 is stored as 124 and 2.
    // Fields not set below, such as the weekday, stay 0.
    std::tm t{};
    t.tm_year = year - 1900;
    t.tm_mon = month - 1;
    t.tm_mday = day;
    t.tm_hour = hour;
    t.tm_min = minute;
    return t;
}

TEST(PublicationListDataTest, DateCreatedPattern) {
    struct Case {
        std::tm time;
        const char* text;
    };
    // Month, day and minute are padded to two digits, the hour is not: 13:05 becomes 1:05 PM. On
    // the 12-hour clock both hour 0 and hour 12 are written as 12, with AM and PM telling them
    // apart.
    const std::vector<Case> cases = {
        {At(2024, 3, 7, 13, 5), "03/07/2024 1:05 PM"},   {At(2024, 3, 7, 0, 0), "03/07/2024 12:00 AM"},
        {At(2024, 3, 7, 12, 30), "03/07/2024 12:30 PM"}, {At(2024, 3, 7, 11, 59), "03/07/2024 11:59 AM"},
        {At(1999, 12, 31, 23, 59), "12/31/1999 11:59 PM"},
    };
    for (const Case& c : cases) EXPECT_EQ(PublicationListData::FormatDateCreated(c.time), c.text);
}

TEST(PublicationListDataTest, MadeNowAndWrittenInItsExactForm) {
    // The creation time is taken inside the constructor and shown to the minute. The clock may
    // pass into a new minute during the call, so the text may match the time read before it or the
    // one read after it.
    const std::time_t before = std::time(nullptr);
    const PublicationListData catalogue({Book("*SAMPLES", "Samples"), Book("B2")});
    const std::time_t after = std::time(nullptr);
    std::tm local{};
    EXPECT_TRUE(catalogue.dateCreated == PublicationListData::FormatDateCreated(*localtime_r(&before, &local)) ||
                catalogue.dateCreated == PublicationListData::FormatDateCreated(*localtime_r(&after, &local)))
        << catalogue.dateCreated;

    // The whole text is compared, so a change in field order, in the four-space indent or at the
    // end of the text breaks this test. The date is spliced in because it differs from run to run.
    EXPECT_EQ(WriteRecord(catalogue), R"({
    "dateCreated": ")" + catalogue.dateCreated + R"(",
    "publicationList": [
        {
            "name": "Samples",
            "category": "Science",
            "id": "*SAMPLES",
            "description": "About it"
        },
        {
            "name": "Title",
            "category": "Science",
            "id": "B2",
            "description": "About it"
        }
    ]
})");
    auto back = ReadRecord<PublicationListData>(WriteRecord(catalogue));
    ASSERT_TRUE(back.ok()) << back.error();
    EXPECT_EQ(back.value().dateCreated, catalogue.dateCreated);
    ASSERT_EQ(back.value().publicationList.size(), 2u);
    EXPECT_EQ(back.value().publicationList[1].id, "B2");
}

TEST(PublicationListDataTest, MapByIdKeepsOrderAndTheFirstOfTwins) {
    engine::LogCapture log;
    EXPECT_EQ(PublicationListData({Book("*SAMPLES")}).ConvertListToDict().Keys(), (std::vector<std::string>{"*SAMPLES"}));

    // B9 comes first and third. The map keeps its first place and first value, giving B9, B1, and
    // the later entry only causes the warning.
    const PublicationListData catalogue({Book("B9", "first"), Book("B1"), Book("B9", "second")});
    const auto books = catalogue.ConvertListToDict();
    EXPECT_EQ(books.Keys(), (std::vector<std::string>{"B9", "B1"}));
    EXPECT_EQ(books.Find("B9")->name, "first");
    EXPECT_EQ(log.Count(LogLevel::Warning, "\"B9\" twice"), 1);
}

TEST(ManifestTest, ReadsEveryFieldAndToleratesWhatIsNotInterpreted) {
    // The key extra belongs to no field and is passed over without an error. The size and
    // bundleVersionCode values are quoted numbers and are kept as text, while count is a real
    // number.
    auto full = ReadRecord<PagelumeUpdateRootObject>(R"({
        "creationDate": "2024-03-07", "platformManifest": "android", "appVersion": "1.2.0",
        "assetBundleListHash": "h1", "dataSetHash": "d1", "count": 2, "bundleVersionCode": "42",
        "assetbundles": [
            {"file": "shared.bundle", "hash": "a", "name": "shared", "size": "1.5",
             "dependees": ["B1", "B2"], "dependencies": []},
            {"file": "page1.bundle", "hash": "b", "name": "page1", "size": "0.51",
             "dependees": ["B1"], "dependencies": ["shared.bundle"], "extra": true}
        ]})");
    ASSERT_TRUE(full.ok()) << full.error();
    const PagelumeUpdateRootObject& m = full.value();
    EXPECT_EQ(m.count, 2);
    EXPECT_EQ(m.bundleVersionCode, "42");
    ASSERT_EQ(m.assetbundles.size(), 2u);
    EXPECT_EQ(m.assetbundles[0].dependees, (std::vector<std::string>{"B1", "B2"})) << "one bundle, two books";
    EXPECT_EQ(m.assetbundles[1].dependencies, (std::vector<std::string>{"shared.bundle"}));

    // Keys missing from the text leave their fields at the defaults, so an incomplete manifest
    // still reads as ok.
    auto lean = ReadRecord<PagelumeUpdateRootObject>(R"({"assetBundleListHash": "h", "assetbundles": []})");
    ASSERT_TRUE(lean.ok()) << "no dataSetHash, no count";
    EXPECT_EQ(lean.value().dataSetHash, "");
    EXPECT_EQ(lean.value().count, 0);
}

TEST(ManifestTest, WritesEveryFieldInOrder) {
    PagelumeUpdateRootObject m;
    m.count = 1;
    // The record is filled by position: file, hash, name, size, dependees, dependencies.
    // Reordering its fields would silently swap the values that share the type string.
    m.assetbundles.push_back(AssetBundleData{"f.bundle", "h", "n", "0.5", {"B1"}, {}});
    // Fields that were not set are written too, not left out. A filled list puts each element on
    // its own line, an empty one is written as a bare pair of brackets.
    EXPECT_EQ(WriteRecord(m), R"({
    "creationDate": "",
    "platformManifest": "",
    "appVersion": "",
    "assetBundleListHash": "",
    "dataSetHash": "",
    "count": 1,
    "bundleVersionCode": "",
    "assetbundles": [
        {
            "file": "f.bundle",
            "hash": "h",
            "name": "n",
            "size": "0.5",
            "dependees": [
                "B1"
            ],
            "dependencies": []
        }
    ]
})");
}

TEST(TargetTableTest, DefaultsOrderAndTwins) {
    engine::LogCapture log;
    auto table = ReadRecord<PagelumeTrackableList>(R"({"list": [
        {"trackableName": "PAGE_1", "assetBundleName": "page1", "experiencetitle": "One"},
        {"trackableName": "PAGE_2", "assetBundleName": "page2", "experiencetitle": "Two", "expSizeMultiplier": 2.5},
        {"trackableName": "PAGE_1", "assetBundleName": "other", "experiencetitle": "Again"}]})");
    ASSERT_TRUE(table.ok()) << table.error();
    // Three entries become two targets, as the third repeats PAGE_1. Both the default multiplier 1
    // and the given 2.5 are exact in a float, so plain equality is enough.
    const auto targets = table.value().ConvertToDict();
    EXPECT_EQ(targets.Keys(), (std::vector<std::string>{"PAGE_1", "PAGE_2"}));
    EXPECT_EQ(targets.Find("PAGE_1")->assetBundleName, "page1") << "the first entry wins";
    EXPECT_EQ(targets.Find("PAGE_1")->expSizeMultiplier, 1.0f) << "a missing multiplier stays 1";
    EXPECT_EQ(targets.Find("PAGE_2")->expSizeMultiplier, 2.5f);
    EXPECT_EQ(log.Count(LogLevel::Warning, "\"PAGE_1\" twice"), 1);
    EXPECT_TRUE(PagelumeTrackableList().ConvertToDict().empty());
    EXPECT_STREQ(PagelumeTrackable::pagelumeTrackableListFileName, "PagelumeTrackableList");
}

TEST(SeriesInfoTest, JsonForm) {
    EXPECT_EQ(WriteRecord(SeriesInfo{"Science", "S1"}), "{\n    \"name\": \"Science\",\n    \"id\": \"S1\"\n}");
}

}  // namespace
