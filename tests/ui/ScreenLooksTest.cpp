// What a person sees of the shelf, the message box and the splash, read back
// from an offscreen image by pixels and regions (skipped when none can be made).
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "MenuFixture.h"
#include "ShelfFixture.h"
#include "platform/engine/render/RenderSystem.h"
#include "platform/engine/render/Sprite.h"
#include "platform/engine/render/Texture2D.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/RectTransform.h"
#include "ui/BookButtonInfo.h"
#include "ui/MessageBoxPanel.h"
#include "ui/SplashScreen.h"

namespace {

constexpr glm::ivec2 kPhone{540, 960};

bool StartOffscreen(TestWorld& test, std::string* error) {
    return test.world().System<engine::RenderSystem>().StartOffscreen(kPhone, error);
}

std::shared_ptr<engine::Texture2D> Frame(TestWorld& test) {
    test.RunFrames(1);
    return test.world().System<engine::RenderSystem>().ReadScreen();
}

// The on-screen centre of a control, in pixels from the bottom left.
glm::ivec2 Centre(const engine::SceneObject& object) {
    const auto corners = object.GetComponent<engine::RectTransform>()->GetWorldCorners();
    return glm::ivec2((corners[0] + corners[2]) * 0.5f);
}

float Brightness(engine::Color c) { return (c.r + c.g + c.b) / 3; }
bool Greenish(engine::Color c) { return c.g > c.r + 0.2f && c.g > c.b + 0.2f; }
bool Near(engine::Color a, engine::Color b, float tolerance = 0.03f) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
}

// Counts the pixels of a square around a point for which the test holds.
template <typename Test>
int CountAround(const engine::Texture2D& image, glm::ivec2 centre, int radius, Test test) {
    int n = 0;
    for (int y = centre.y - radius; y <= centre.y + radius; ++y)
        for (int x = centre.x - radius; x <= centre.x + radius; ++x) n += test(image.GetPixel(x, y)) ? 1 : 0;
    return n;
}

class ShelfLooksTest : public ShelfFixture {
protected:
    void SetUp() override {
        std::string error;
        if (!StartOffscreen(test, &error)) GTEST_SKIP() << "no offscreen rendering here: " << error;
        LocalBooks({{"B10", "Rocks and Soil"}, {"B2", "Plants"}});
        ServeBooks({{"B1", "Weather"}, {"B2", "Plants"}, {"A", "Atlas B1 Edition"}});
        StartApp();
        ASSERT_TRUE(RunUntilShelfShown());
        ASSERT_TRUE(test.RunUntil([] {
            const auto buttons = Buttons();
            return std::all_of(buttons.begin(), buttons.end(), [](BookButtonInfo* b) {
                return b->hasNoImageCover() || (b->coverPhotoSprite() && b->coverPhotoSprite()->name == b->bookID);
            });
        }, 30)) << "every cover settled";
        test.RunFor(1);
    }
};

TEST_F(ShelfLooksTest, OneCoverPerBookInReadingOrderServerCoversGreyerAndBadgesOnlyOnDeviceBooks) {
    const auto image = Frame(test);
    const auto buttons = Buttons();
    ASSERT_EQ(buttons.size(), 5u);
    std::vector<float> brightness;
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        SCOPED_TRACE(buttons[i]->bookID);
        const glm::ivec2 cover = Centre(*buttons[i]->coverContainer.get());
        ASSERT_TRUE(cover.x > 0 && cover.x < kPhone.x && cover.y > 0 && cover.y < kPhone.y) << "on screen";
        if (i > 0) {
            const glm::ivec2 previous = Centre(*buttons[i - 1]->coverContainer.get());
            EXPECT_TRUE(cover.y < previous.y || (cover.y == previous.y && cover.x > previous.x)) << "reading order";
        }
        const engine::Color centre = image->GetPixel(cover.x, cover.y);
        EXPECT_EQ(CountAround(*image, cover, 6, [&](engine::Color c) { return Near(c, centre); }), 13 * 13)
            << "one even cover picture here";
        brightness.push_back(Brightness(centre));
        const glm::ivec2 badge = Centre(buttons[i]->ARReadyTag->sceneObject());
        const int green = CountAround(*image, badge, 12, Greenish);
        const int white =
            CountAround(*image, badge, 12, [](engine::Color c) { return Near(c, engine::Color::White(), 0.1f); });
        if (i < 3) EXPECT_GT(green, 100) << "the AR badge on a device book";
        else EXPECT_EQ(green + white, 0) << "no badge nor its label on a server book";
    }
    // Device books first (the sample and B2, B10), then the server's (A, B1).
    for (int device : {0, 1, 2})
        for (int server : {3, 4}) EXPECT_GT(brightness[device], brightness[server] + 0.04f) << device << " " << server;
}

TEST_F(ShelfLooksTest, TheMessageBoxIsDrawnAboveTheDimmedShelf) {
    const auto before = Frame(test);
    MessageBoxPanel::Show("Update Book?");
    test.RunFor(1);  // the pop-in
    const auto after = Frame(test);
    const glm::ivec2 box = Centre(*MessageBoxPanel::Instance->messageBox.get());
    const glm::ivec2 above(box.x - 210, box.y + 100);  // the box's white margin, beside its text
    EXPECT_TRUE(Near(after->GetPixel(above.x, above.y), engine::Color::White())) << "the box in front of everything";
    for (BookButtonInfo* button : Buttons()) {
        SCOPED_TRACE(button->bookID);
        const glm::ivec2 cover = Centre(*button->coverContainer.get());
        if (std::abs(cover.y - box.y) < 200) continue;  // under the box itself
        EXPECT_LT(Brightness(after->GetPixel(cover.x, cover.y)), Brightness(before->GetPixel(cover.x, cover.y)) * 0.6f)
            << "the shelf dimmed behind the box";
    }
}

class SplashLooksTest : public MenuFixture {};

TEST_F(SplashLooksTest, TheSplashIsTransparentWhenCreatedAndOpaqueAfterItsFade) {
    std::string error;
    if (!StartOffscreen(test, &error)) GTEST_SKIP() << "no offscreen rendering here: " << error;
    StartMenus();
    const auto background = Frame(test);
    SplashScreen::Show();
    SplashScreen* splash = SplashScreen::Instance;
    ASSERT_NE(splash, nullptr);
    const auto created = Frame(test);
    const engine::Color splashBlue(0, 0x89 / 255.0f, 0xCF / 255.0f, 1);
    const glm::ivec2 probe(kPhone.x / 4, kPhone.y / 4);  // clear of the title and the status line
    EXPECT_TRUE(Near(created->GetPixel(probe.x, probe.y), background->GetPixel(probe.x, probe.y)))
        << "only the background shows through";
    EXPECT_FALSE(Near(created->GetPixel(probe.x, probe.y), splashBlue));

    engine::TaskRef fade = splash->StartTask(splash->StartAnimation());
    ASSERT_TRUE(test.RunUntil([&] { return fade.IsDone(); }, 5));
    const auto faded = Frame(test);
    EXPECT_TRUE(Near(faded->GetPixel(probe.x, probe.y), splashBlue)) << "the splash covers the screen";
    EXPECT_EQ(CountAround(*faded, probe, 20, [&](engine::Color c) { return Near(c, splashBlue); }), 41 * 41);
}

}  // namespace
