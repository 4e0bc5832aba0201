/*
 * Pins down the text form of a fault rule by parsing literal rules and checking the fields, or the
 * exception, that come back. Matching is then tested through rules built from a glob plus a fixed
 * kind, so that the glob and the path are what varies. No server is started and no network is
 * used.
 */
#include "server/FaultRule.h"

#include <gtest/gtest.h>

namespace tools {
namespace {

TEST(FaultRule, ParsesEveryKind) {
    FaultRule status = FaultRule::Parse("*.json=status:404");
    EXPECT_EQ(status.glob, "*.json");
    EXPECT_EQ(status.kind, FaultRule::Kind::Status);
    EXPECT_EQ(status.status, 404);
    EXPECT_DOUBLE_EQ(FaultRule::Parse("*=delay:1.5").seconds, 1.5);
    EXPECT_EQ(FaultRule::Parse("*=hang").kind, FaultRule::Kind::Hang);
    EXPECT_EQ(FaultRule::Parse("*=truncate:100").bytes, 100u);
    EXPECT_EQ(FaultRule::Parse("*=reset").kind, FaultRule::Kind::Reset);
    FaultRule failFirst = FaultRule::Parse("/a/b=fail-first:3:500");
    EXPECT_EQ(failFirst.kind, FaultRule::Kind::FailFirst);
    EXPECT_EQ(failFirst.count, 3);
    EXPECT_EQ(failFirst.status, 500);
}

TEST(FaultRule, RejectsMalformedRules) {
    // The numbers sit just outside what is accepted: 99 and 600 for a status, negatives elsewhere.
    // "nan" is its own case because it compares false with any bound, so a test for seconds < 0
    // alone would let it through.
    for (const char* text : {"", "status:404", "*=", "=hang", "*=status", "*=status:abc", "*=status:99",
                             "*=status:600", "*=delay:-1", "*=delay:nan", "*=truncate:-3", "*=hang:1",
                             "*=fail-first:2", "*=fail-first:-1:500", "*=explode"}) {
        EXPECT_THROW(FaultRule::Parse(text), std::invalid_argument) << text;
    }
}

TEST(FaultRule, GlobsMatchWholePathsWithOrWithoutLeadingSlash) {
    struct Case {
        const char* glob;
        const char* path;
        bool matches;
    };
    for (const Case& c : std::initializer_list<Case>{{"*.json", "/a/b.json", true},
                                                      {"*.json", "/a/b.jsonx", false},
                                                      {"data/*", "/data/x.bin", true},
                                                      {"/data/*", "/data/x.bin", true},
                                                      {"data/*", "/other/data/x.bin", false},
                                                      {"*", "/", true},
                                                      {"?.png", "/a.png", true}}) {
        FaultRule rule = FaultRule::Parse(std::string(c.glob) + "=hang");
        EXPECT_EQ(rule.Matches(c.path), c.matches) << c.glob << " " << c.path;
    }
}

}  // namespace
}  // namespace tools
