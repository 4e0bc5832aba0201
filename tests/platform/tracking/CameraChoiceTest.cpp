// The camera named on the command line.
#include "platform/tracking/scene/CameraChoice.h"
#include "support/TempFolder.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

namespace tracking::testing {
namespace {

// Each accepted text must give its kind, index, path and description, and each refused one an
// error that quotes it.
TEST(CameraChoiceTest, ReadsEveryKindAndRefusesWhatIsNone) {
    TempFolder folder;
    const std::string video = (folder.path() / "pages.mp4").string(), pictures = folder.path().string();
    // The file only has to exist: parsing accepts it although its content is no video.
    WriteFile(video, "not looked into before opening");
    using Kind = CameraChoice::Kind;
    struct Case {
        std::string text;
        Kind kind;
        int index;
        std::string path, described;
    };
    // A bare "webcam" means index 0, and kinds without an index report 0 as well.
    const std::vector<Case> cases = {
        {"webcam", Kind::Webcam, 0, "", "webcam 0"},
        {"webcam:2", Kind::Webcam, 2, "", "webcam 2"},
        {"video:" + video, Kind::Video, 0, video, "video " + video},
        {"images:" + pictures, Kind::Images, 0, pictures, "pictures in " + pictures},
        {"synthetic", Kind::Synthetic, 0, "", "synthetic camera"},
    };
    // Numbers must be whole and not negative, names match by case, and a path must be of the right
    // sort: a folder is refused as a video and a file as a picture folder.
    const std::vector<std::string> refused = {"webcam:",     "webcam:-1", "webcam:1x", "video:",
                                              "video:" + video + ".missing", "video:" + pictures,
                                              "images:" + video, "synthetic:1", "Webcam", "", "camera"};
    for (const Case& c : cases) {
        std::string error;
        const auto choice = CameraChoice::Parse(c.text, error);
        ASSERT_TRUE(choice) << c.text << ": " << error;
        EXPECT_EQ(choice->kind, c.kind) << c.text;
        EXPECT_EQ(choice->index, c.index) << c.text;
        EXPECT_EQ(choice->path, c.path) << c.text;
        EXPECT_EQ(choice->Describe(), c.described);
    }
    for (const std::string& text : refused) {
        std::string error;
        EXPECT_FALSE(CameraChoice::Parse(text, error)) << text;
        // For the empty text this looks for a pair of quotes with nothing between them.
        EXPECT_NE(error.find("\"" + text + "\""), std::string::npos) << "the error names what was given: " << error;
    }
}

}  // namespace
}  // namespace tracking::testing
