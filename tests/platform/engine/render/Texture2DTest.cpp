/*
 * Checks how a picture stores its pixels and how it turns down bad input. Pixels are addressed
 * with row 0 at the bottom, while decoders and PNG files go from the top, so rows are turned over
 * on the way in and out. Refused input must leave the existing picture untouched and give a reason
 * that names the file or the problem.
 */
#include "platform/engine/render/Texture2D.h"

#include <fstream>

#include <gtest/gtest.h>

#include "support/TestWorld.h"

namespace {

using namespace engine;

TEST(Texture2D, KeepsRowsBottomUpAndFilesTopDown) {
    // Two rows given top first, as decoders give them: red over blue.
    const std::vector<std::uint8_t> topFirst{255, 0, 0, 255, 0, 0, 255, 255};
    Texture2D picture(1, 1);
    // The picture starts as 1x1 and takes its new size from this call.
    picture.SetPixelsTopFirst(1, 2, topFirst);
    EXPECT_EQ(picture.height(), 2);
    EXPECT_EQ(picture.GetPixel(0, 0), Color::Blue()) << "row 0 is the bottom";
    EXPECT_EQ(picture.GetPixel(0, 1), Color::Red());
    // (-5, 9) is clamped to (0, 1), the top row.
    EXPECT_EQ(picture.GetPixel(-5, 9), Color::Red()) << "reads clamp to the picture";
    picture.SetPixel(7, 7, Color::Green());  // outside: nothing happens

    Texture2D reread(1, 1);
    // A flip missing from only one side, writing or reading, would swap the two colours here.
    ASSERT_TRUE(reread.LoadImage(picture.EncodeToPNG()));
    EXPECT_EQ(reread.GetPixel(0, 1), Color::Red());
    EXPECT_EQ(reread.GetPixel(0, 0), Color::Blue());

    // 3x3 pixels at four bytes each need 36 bytes and only 8 are given.
    picture.SetPixelsTopFirst(3, 3, topFirst);  // wrong size: ignored
    EXPECT_EQ(picture.height(), 2);
}

TEST(Texture2D, BadPicturesAreRefusedWithAReason) {
    TestWorld test;
    Texture2D picture(2, 2, Color::White());
    const std::vector<std::uint8_t> junk{'n', 'o', 't', ' ', 'a', ' ', 'p', 'n', 'g'};
    EXPECT_FALSE(picture.LoadImage(junk));
    EXPECT_EQ(picture.width(), 2) << "a failed load leaves the picture as it was";
    EXPECT_EQ(picture.GetPixel(1, 1), Color::White());

    std::string error;
    EXPECT_FALSE(Texture2D::Load((test.dataPath() / "missing.png").string(), &error));
    EXPECT_NE(error.find("missing.png"), std::string::npos);
    // Both temporaries live until the end of the statement: the encoded bytes stay valid during
    // the write, and the stream is closed and flushed before the file is loaded below.
    std::ofstream(test.dataPath() / "cut.png", std::ios::binary)
        .write(reinterpret_cast<const char*>(picture.EncodeToPNG().data()), 20);  // cut short
    EXPECT_FALSE(Texture2D::Load((test.dataPath() / "cut.png").string(), &error));

    // A few bytes may claim a huge picture; other formats (a TGA has no signature
    // at all) are not read.
    std::vector<std::uint8_t> huge{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n', 0, 0, 0, 13, 'I', 'H', 'D', 'R'};
    // No picture data follows the header, so the expected message can only come from checking the
    // claimed size before decoding.
    for (std::uint8_t b : {0, 0, 0x1F, 0x40, 0, 0, 0x1F, 0x40, 8, 6, 0, 0, 0, 0, 0, 0, 0}) huge.push_back(b);  // 8000 x 8000
    const std::vector<std::uint8_t> targa{0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0xFF, 0x7F, 0xFF, 0x7F, 32, 0};
    for (const auto& [bytes, reason] : {std::pair{huge, "a picture of 8000x8000 pixels is larger than"},
                                        std::pair{targa, "not a PNG or JPEG picture"}}) {
        EXPECT_FALSE(picture.LoadImage(bytes, &error));
        EXPECT_NE(error.find(reason), std::string::npos) << error;
    }

    // The parent folders do not exist, and saving does not create them.
    EXPECT_FALSE(picture.SavePng((test.dataPath() / "no" / "such" / "folder.png").string(), &error));
    EXPECT_NE(error.find("folder.png"), std::string::npos);
}

}  // namespace
