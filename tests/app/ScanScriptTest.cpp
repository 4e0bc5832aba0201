// The whole road of a page as a learner takes it, in the real app against the
// serve command: download a demo book, start scanning, hold a page in front of the
// synthetic camera, see its experience stand on it, take the page away.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "ScriptFixture.h"
#include "platform/engine/render/DecodedImage.h"

namespace {

using ScanScriptTest = ScriptFixture;
using Json = nlohmann::ordered_json;

// Pixels of strong colour in the middle of the picture: the synthetic camera films
// grey pages, so there they can only be the experience drawn over the page.
int ColouredPixelsInTheMiddle(const std::filesystem::path& png) {
    const std::string bytes = ReadWholeFile(png);
    auto decoded = engine::DecodeImage({reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()});
    if (!decoded) return -1;
    const engine::DecodedImage& image = decoded.value();
    int count = 0;
    for (int y = image.height * 3 / 10; y < image.height * 7 / 10; ++y)
        for (int x = image.width * 3 / 10; x < image.width * 7 / 10; ++x) {
            const std::uint8_t* p = &image.pixels[4 * (static_cast<std::size_t>(y) * image.width + x)];
            const int high = std::max({p[0], p[1], p[2]}), low = std::min({p[0], p[1], p[2]});
            count += high - low > 60;
        }
    return count;
}

TEST_F(ScanScriptTest, ADownloadedPagesExperienceStandsOnThePageAndGoesWithIt) {
    ServeProcess serve(PAGELUME_DEMO_SERVER);
    ASSERT_FALSE(serve.url().empty());
    const std::string placed = (root / "placed.json").string(), hidden = (root / "hidden.json").string();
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
        {"wait_frames": 10},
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
    EXPECT_GT(ColouredPixelsInTheMiddle(root / "placed.png"), 2000) << "the experience drawn over the page";

    const Json gone = Snapshot("hidden.json")["ar"];
    EXPECT_EQ(gone["title"], "");
    EXPECT_EQ(gone["redownload"], false);
    EXPECT_EQ(gone["bundles"], Json::parse(R"(["demo-common"])")) << "the experience's bundle unloaded, the shared one kept";
    for (const Json& target : gone["targets"]) EXPECT_NE(target["status"], "TRACKED") << target.dump();
    EXPECT_EQ(ColouredPixelsInTheMiddle(root / "hidden.png"), 0);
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
    EXPECT_GT(ColouredPixelsInTheMiddle(root / "sample.png"), 2000) << "the built-in copy drawn over the page";
}

}  // namespace
