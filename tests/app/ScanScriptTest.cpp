// The whole road of a page as a learner takes it, in the real app against the
// serve command: download a demo book, start scanning, hold a page in front of the
// synthetic camera, see its experience stand on it, take the page away.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <vector>

#include "ScriptFixture.h"
#include "platform/engine/render/DecodedImage.h"

namespace {

using ScanScriptTest = ScriptFixture;
using Json = nlohmann::ordered_json;

struct Rgb {
    int r, g, b;
};

// Pixels of the middle of the picture within a few levels of a colour: the
// experience's picture drawn over the page, which has no such area of its own.
int PixelsOfColourInTheMiddle(const std::filesystem::path& png, Rgb colour) {
    const std::string bytes = ReadWholeFile(png);
    auto decoded = engine::DecodeImage({reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()});
    if (!decoded) return -1;
    const engine::DecodedImage& image = decoded.value();
    int count = 0;
    for (int y = image.height * 3 / 10; y < image.height * 7 / 10; ++y)
        for (int x = image.width * 3 / 10; x < image.width * 7 / 10; ++x) {
            const std::uint8_t* p = &image.pixels[4 * (static_cast<std::size_t>(y) * image.width + x)];
            count += std::abs(p[0] - colour.r) < 16 && std::abs(p[1] - colour.g) < 16 && std::abs(p[2] - colour.b) < 16;
        }
    return count;
}

constexpr Rgb kWaterDrop{0x45, 0x7B, 0x9D};  // the water page's drop
constexpr Rgb kPlantCell{0x52, 0xB7, 0x88};  // the sample plant cell

TEST_F(ScanScriptTest, ADownloadedPagesExperienceStandsOnThePageAndGoesWithIt) {
    ServeProcess serve(PAGELUME_DEMO_SERVER);
    ASSERT_FALSE(serve.url().empty());
    const std::string placed = (root / "placed.json").string(), hidden = (root / "hidden.json").string();
    // After hiding the page the run waits past the half second its pose is still
    // predicted: the final loss closes any open question, the exit question included.
    const Json steps = Json::parse(R"([
        {"wait_text": "Science Around Us", "timeout": 60},
        {"tap_text": "Science Around Us"},
        {"wait_text": "Download Book"},
        {"tap_text": "Download Book"},
        {"wait_text": "Start Experience", "timeout": 120},
        {"tap_text": "Start Experience"},
        {"tap_text": "OK"},
        {"wait_menu": "ARPanel"},
        {"show_page": "demo_sci_water"},
        {"wait_placed": true},
        {"screenshot": "placed.png"},
        {"snapshot": ")" + placed + R"("},
        {"hide_page": true},
        {"wait_seconds": 1},
        {"screenshot": "hidden.png"},
        {"snapshot": ")" + hidden + R"("},
        {"back": true},
        {"answer": "Yes"},
        {"wait_menu": "BookInfoView"},
        {"quit": true}])");
    ASSERT_EQ(RunScript(serve.url(), steps, {"--camera", "synthetic"}), 0) << output;

    const Json shown = Snapshot("placed.json")["ar"];
    EXPECT_EQ(shown["title"], "The Water Cycle");
    EXPECT_EQ(shown["message"], "") << "\"Loading...\" gone once the scene loaded";
    EXPECT_EQ(shown["experience"], "WaterCycle");
    EXPECT_EQ(shown["placed"], true);
    EXPECT_EQ(shown["redownload"], true);
    EXPECT_EQ(shown["bundles"], Json::parse(R"(["demo-common", "demo-science-water-cycle"])")) << "with its shared bundle";
    EXPECT_GT(PixelsOfColourInTheMiddle(root / "placed.png", kWaterDrop), 5000) << "the experience drawn over the page";

    const Json gone = Snapshot("hidden.json")["ar"];
    EXPECT_EQ(gone["title"], "");
    EXPECT_EQ(gone["redownload"], false);
    EXPECT_EQ(gone["bundles"], Json::parse(R"(["demo-common"])")) << "the experience's bundle unloaded, the shared one kept";
    for (const Json& target : gone["targets"]) EXPECT_NE(target["status"], "TRACKED") << target.dump();
    EXPECT_LT(PixelsOfColourInTheMiddle(root / "hidden.png", kWaterDrop), 50);
}

}  // namespace

namespace {

TEST_F(ScanScriptTest, TheSampleBooksBuiltInExperiencesShowOnTheSamplePagesWithoutANetwork) {
    const Json steps = Json::parse(R"([
        {"answer": "Yes", "timeout": 60},
        {"wait_text": "PagelumeAR Samples", "timeout": 60},
        {"tap_text": "PagelumeAR Samples"},
        {"tap_text": "Try Samples"},
        {"tap_text": "OK"},
        {"wait_menu": "ARPanel"},
        {"show_page": "SAMPLE_PLANT_CELL"},
        {"wait_placed": true},
        {"screenshot": "sample.png"},
        {"snapshot": ")" + (root / "sample.json").string() + R"("},
        {"quit": true}])");
    ASSERT_EQ(RunScript("http://127.0.0.1:9/", steps, {"--offline", "--camera", "synthetic"}), 0) << output;
    EXPECT_EQ(Snapshot("sample.json")["ar"]["title"], "SAMPLE_PLANT_CELL");
    EXPECT_GT(PixelsOfColourInTheMiddle(root / "sample.png", kPlantCell), 5000) << "the built-in copy drawn over the page";
}

}  // namespace
