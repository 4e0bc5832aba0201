/*
 * Checks that plain structs turn into JSON text and back through the fields they describe. The two
 * records below nest one in the other, so strings, numbers, flags and lists of records are all
 * covered. Writing is compared with exact text; reading returns either a value or an error
 * message, and callers ask ok() before they use either.
 */
#include <gtest/gtest.h>

#include "platform/engine/JsonRecord.h"

using namespace engine;

namespace {

struct Entry {
    std::string file;
    std::vector<std::string> dependees;
    // The list names the fields that are read and written. A new member needs a place in it too,
    // and the exact text expected below changes with it.
    static void Describe(TypeBuilder<Entry>& t) { PAGELUME_FIELDS(t, file, dependees); }
};

// The tests fill this struct by position, so reordering its members changes what those
// initialisers mean.
struct Manifest {
    std::string name;
    int count = 0;
    float scale = 0;
    bool flag = false;
    std::vector<Entry> entries;
    static void Describe(TypeBuilder<Manifest>& t) { PAGELUME_FIELDS(t, name, count, scale, flag, entries); }
};

TEST(JsonRecordTest, WritesEveryFieldInDeclarationOrderIndented) {
    Manifest m;
    m.entries.push_back({"a.bundle", {}});
    // The raw string is compared character by character: four spaces a level, a zero float as 0.0,
    // an empty list on one line and no line break at the end. Its lines must not be indented along
    // with the code.
    EXPECT_EQ(WriteRecord(m), R"({
    "name": "",
    "count": 0,
    "scale": 0.0,
    "flag": false,
    "entries": [
        {
            "file": "a.bundle",
            "dependees": []
        }
    ]
})");
}

TEST(JsonRecordTest, ReadsBackWhatItWrites) {
    Manifest m{"Book", 3, 0.1f, true, {{"x", {"b1", "b2"}}}};
    auto back = ReadRecord<Manifest>(WriteRecord(m));
    ASSERT_TRUE(back.ok()) << back.error();
    EXPECT_EQ(back.value().name, "Book");
    EXPECT_EQ(back.value().count, 3);
    EXPECT_EQ(back.value().scale, 0.1f) << "floats read back to the same value";
    // The comma is part of the search, so a longer form such as 0.10000000149 would not match.
    EXPECT_NE(WriteRecord(m).find("\"scale\": 0.1,"), std::string::npos) << "in their shortest form";
    EXPECT_EQ(back.value().entries[0].dependees, (std::vector<std::string>{"b1", "b2"}));
}

TEST(JsonRecordTest, MissingKeysStayEmptyAndUnknownKeysAreIgnored) {
    auto r = ReadRecord<Manifest>(
        R"({"count": 7, "name": null, "extra": {"deep": [1, 2]}, "entries": [{"file": "f", "dependees": null}]})");
    ASSERT_TRUE(r.ok()) << r.error();
    EXPECT_EQ(r.value().name, "");
    EXPECT_EQ(r.value().count, 7);
    // The lowest int is written as a subtraction because 2147483648 does not fit in an int before
    // the minus sign is applied.
    EXPECT_EQ(ReadRecord<Manifest>(R"({"count": -2147483648.0})").value().count, -2147483647 - 1)
        << "a whole number written with a fraction reads when the field holds it";
    EXPECT_TRUE(r.value().entries[0].dependees.empty());
}

TEST(JsonRecordTest, BadInputIsAnErrorValue) {
    struct Case {
        const char* text;
        const char* error;
    };
    // Nested errors give the whole path with the index, as in entries[0].file. 2147483648.0 is one
    // above the highest int, and 5e63 is far beyond the largest float, about 3.4e38.
    for (const Case& c : std::vector<Case>{{"not json", "not valid JSON"},
                                          {"", "not valid JSON"},
                                          {R"({"count": "seven"})", "field 'count': expected an integer"},
                                          {R"({"entries": {"file": "f"}})", "field 'entries': expected an array"},
                                          {R"({"entries": [{"file": 3}]})", "field 'entries[0].file': expected a string"},
                                          // numbers the field cannot hold (a float would become infinity)
                                          {R"({"scale": 5e63})", "field 'scale': expected a number within the range of a float"},
                                          {R"({"count": 2147483648.0})", "field 'count': expected an integer"},
                                          {R"({"count": 1e300})", "field 'count': expected an integer"},
                                          {R"({"count": 2.5})", "field 'count': expected an integer"},
                                          {"[1, 2]", "expected an object of fields"}}) {
        auto r = ReadRecord<Manifest>(c.text, "m.json");
        // Stops here if the text was accepted, since there would be no error message to look at.
        ASSERT_FALSE(r.ok()) << c.text;
        EXPECT_NE(r.error().find(c.error), std::string::npos) << r.error();
        // Searching backwards from position 0 can only match at the start, so this checks that the
        // message begins with the source name passed in.
        EXPECT_EQ(r.error().rfind("m.json: ", 0), 0u) << r.error();
    }
}

TEST(JsonRecordTest, TextThatIsNotUtf8IsWrittenWithReplacements) {
    Manifest m;
    // The byte 0xFF never occurs in valid UTF-8. The space after it also ends the hex escape,
    // which would otherwise take in the b of "byte".
    m.name = "bad \xff byte";
    const std::string text = WriteRecord(m);
    // EF BF BD is the replacement character U+FFFD in UTF-8; the text around the bad byte is kept.
    EXPECT_NE(text.find("bad \xEF\xBF\xBD byte"), std::string::npos);
}

}  // namespace
