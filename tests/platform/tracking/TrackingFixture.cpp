/*
 * Generates three pages from seeds 0 to 2 and builds them into one dataset on disk at first use,
 * which later callers share.
 */
#include "TrackingFixture.h"

#include "platform/tracking/PageGenerator.h"

#include <gtest/gtest.h>

namespace tracking::testing {

Image TestPage(int seed) { return PageGenerator::Page(static_cast<std::uint32_t>(seed), 283, 400); }

std::vector<std::string> TestPageNames() { return {"PAGE0", "page1", "PAGE2"}; }

const std::string& SharedDataSet() {
    // Static like the path, so the folder outlives the first caller. A failed build is reported in
    // whichever test asks first; the path is returned regardless.
    static TempFolder folder;
    static std::string path = [] {
        DataSetBuilder builder;
        auto names = TestPageNames();
        for (std::size_t i = 0; i < names.size(); ++i)
            EXPECT_TRUE(builder.Add(names[i], TestPage(static_cast<int>(i)), kPageWidth)) << builder.LastError();
        std::string xml = (folder.path() / "Book.xml").string();
        BuildReport report;
        EXPECT_TRUE(builder.Build(xml, report)) << builder.LastError();
        return xml;
    }();
    return path;
}

CameraIntrinsics TestIntrinsics() { return CameraIntrinsics::FromFieldOfView(640, 480, 60); }

}  // namespace tracking::testing
