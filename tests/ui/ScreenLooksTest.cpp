// What a person sees of the shelf, the message box and the splash, read back
// from an offscreen image by pixels and regions (skipped when none can be made).
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "MenuFixture.h"
#include "ShelfFixture.h"
#include "core/SettingsManager.h"
#include "platform/engine/Resources.h"
#include "platform/engine/SceneDocument.h"
#include "platform/engine/render/RenderSystem.h"
#include "platform/engine/render/Sprite.h"
#include "platform/engine/render/Texture2D.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/InputField.h"
#include "platform/engine/ui/ScrollRect.h"
#include "ui/AboutPanel.h"
#include "ui/BookButtonInfo.h"
#include "ui/BookInfoView.h"
#include "ui/MessageBoxPanel.h"
#include "ui/SplashScreen.h"

namespace {

constexpr glm::ivec2 kPhone{540, 960};

// Has to succeed before anything is read back. On failure it fills the error text, and the callers
// skip the test instead of failing it.
bool StartOffscreen(TestWorld& test, std::string* error) {
    return test.world().System<engine::RenderSystem>().StartOffscreen(kPhone, error);
}

std::shared_ptr<engine::Texture2D> Frame(TestWorld& test) {
    // The frame is stepped first so that changes made since the last one are drawn. Each call
    // therefore also moves running animations on by one frame.
    test.RunFrames(1);
    return test.world().System<engine::RenderSystem>().ReadScreen();
}

// The on-screen centre of a control, in pixels from the bottom left.
glm::ivec2 Centre(const engine::SceneObject& object) {
    // Corners 0 and 2 are opposite ends of a diagonal, so half their sum is the middle. The cast
    // drops fractions: (10, 20) and (31, 40) give (20, 30).
    const auto corners = object.GetComponent<engine::RectTransform>()->GetWorldCorners();
    return glm::ivec2((corners[0] + corners[2]) * 0.5f);
}

float Brightness(engine::Color c) { return (c.r + c.g + c.b) / 3; }
bool Greenish(engine::Color c) { return c.g > c.r + 0.2f && c.g > c.b + 0.2f; }
// Compares channel by channel and ignores alpha. At the default tolerance 0.50 and 0.52 match,
// 0.50 and 0.55 do not.
bool Near(engine::Color a, engine::Color b, float tolerance = 0.03f) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
}

// Counts the pixels of a square around a point for which the test holds.
template <typename Test>
int CountAround(const engine::Texture2D& image, glm::ivec2 centre, int radius, Test test) {
    // The square includes its centre, so its side is 2 * radius + 1: radius 6 looks at 13 * 13 =
    // 169 pixels.
    int n = 0;
    for (int y = centre.y - radius; y <= centre.y + radius; ++y)
        for (int x = centre.x - radius; x <= centre.x + radius; ++x) n += test(image.GetPixel(x, y)) ? 1 : 0;
    return n;
}

// The middle of what is drawn on a control in another colour than its own (its
// label), from the pixels of its rectangle less a margin.
glm::vec2 InkCentre(const engine::Texture2D& image, const engine::SceneObject& control) {
    const auto corners = control.GetComponent<engine::RectTransform>()->GetWorldCorners();
    // The margin of 4 pixels leaves out the control's edge. The first pixel inside it supplies the
    // fill colour, so the label must not reach that corner.
    const glm::ivec2 lo = glm::ivec2(corners[0]) + 4, hi = glm::ivec2(corners[2]) - 4;
    const engine::Color fill = image.GetPixel(lo.x, lo.y);
    // The bounds start inside out, so the first differing pixel sets both. The result is the
    // middle of the ink's bounding box: ink from x 30 to 70 gives 50. With no ink at all it is the
    // middle of the inset rectangle.
    glm::ivec2 inkLo = hi, inkHi = lo;
    for (int y = lo.y; y <= hi.y; ++y)
        for (int x = lo.x; x <= hi.x; ++x)
            if (!Near(image.GetPixel(x, y), fill, 0.2f)) {
                inkLo = glm::min(inkLo, glm::ivec2(x, y));
                inkHi = glm::max(inkHi, glm::ivec2(x, y));
            }
    return glm::vec2(inkLo + inkHi) * 0.5f;
}

class ShelfLooksTest : public ShelfFixture {
protected:
    // Rendering starts first, so a machine without it skips before the books are written and the
    // app is started. The book data must be in place before StartApp.
    void SetUp() override {
        std::string error;
        if (!StartOffscreen(test, &error)) GTEST_SKIP() << "no offscreen rendering here: " << error;
        // B2 is both on the device and on the server and must get one button. With the sample that
        // LocalBooks adds, three device books and two further server books make five buttons.
        LocalBooks({{"B10", "Rocks and Soil"}, {"B2", "Plants"}});
        ServeBooks({{"B1", "Weather"}, {"B2", "Plants"}, {"A", "Atlas B1 Edition"}});
        StartApp();
        ASSERT_TRUE(RunUntilShelfShown());
        // A cover counts as settled when it is known to have no image or when its sprite carries
        // the book's id. Pixels read sooner could belong to a cover still loading.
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
        // Screen y grows upwards, so a later book is either lower, or in the same row and further
        // right.
        if (i > 0) {
            const glm::ivec2 previous = Centre(*buttons[i - 1]->coverContainer.get());
            EXPECT_TRUE(cover.y < previous.y || (cover.y == previous.y && cover.x > previous.x)) << "reading order";
        }
        const engine::Color centre = image->GetPixel(cover.x, cover.y);
        EXPECT_EQ(CountAround(*image, cover, 6, [&](engine::Color c) { return Near(c, centre); }), 13 * 13)
            << "one even cover picture here";
        brightness.push_back(Brightness(centre));
        const glm::ivec2 badge = Centre(buttons[i]->ARReadyTag->sceneObject());
        // Radius 12 gives 625 pixels. More than 100 green ones prove the badge and leave room for
        // its white label; for a server book neither colour may appear.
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

TEST_F(ShelfLooksTest, TheMessageBoxIsDrawnAboveTheDimmedShelfWithItsAnswersCentredOnTheButtons) {
    // The same shelf without the box, so that dimming is measured per cover and does not depend on
    // the cover's own colour.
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
        // Covers within 200 pixels of the box's centre in height are left out because the box
        // itself may hide them.
        if (std::abs(cover.y - box.y) < 200) continue;  // under the box itself
        EXPECT_LT(Brightness(after->GetPixel(cover.x, cover.y)), Brightness(before->GetPixel(cover.x, cover.y)) * 0.6f)
            << "the shelf dimmed behind the box";
    }
    for (const auto& button : {MessageBoxPanel::Instance->yesBtn, MessageBoxPanel::Instance->noBtn}) {
        const engine::SceneObject& object = button->sceneObject();
        SCOPED_TRACE(object.name);
        const glm::vec2 offset = InkCentre(*after, object) - glm::vec2(Centre(object));
        EXPECT_LT(std::abs(offset.x), 4.0f) << "the label in the middle";
        EXPECT_LT(std::abs(offset.y), 6.0f);
    }
    const engine::SceneObject& question = MessageBoxPanel::Instance->messageBoxText->sceneObject();
    EXPECT_LT(std::abs(InkCentre(*after, question).y - Centre(question).y), 6.0f) << "the question centred in its area";
}

// The shelf with the first scene's AR camera and pointer effects (the app's own scene data).
class PointerEffectsLooksTest : public ShelfFixture {
protected:
    void SetUp() override {
        std::string error;
        if (!StartOffscreen(test, &error)) GTEST_SKIP() << "no offscreen rendering here: " << error;
        SettingsManager::LoadSettings();
        auto scene = engine::Json::parse(engine::Resources::ReadText("scenes/FirstScene.json").value());
        // Just the camera and the effects are kept from the app's scene, so the rest of it does
        // not start alongside the objects that StartApp loads.
        engine::Json kept = engine::Json::array();
        for (const engine::Json& object : scene["objects"])
            if (object["name"] == "ARCamera" || object["name"] == "MenuParticleEffects") kept.push_back(object);
        scene["objects"] = kept;
        // Both names must be found; a renamed object in the scene data stops the set-up here and
        // not as a puzzling missing trail later.
        ASSERT_EQ(scene["objects"].size(), 2u);
        ASSERT_NE(engine::LoadSceneDocument(scene, "FirstScene", engine::Resources::assetSource().get()), nullptr);
        ServeBooks({});
        StartApp();
        ASSERT_TRUE(RunUntilShelfShown());
        test.RunFor(1);
    }
    // The setting is static and outlives the test, so it is put back even after tests that never
    // changed it.
    void TearDown() override { SettingsManager::SetDisablePointerTrailFx(false); }

    // Pixels within a square around a point that differ clearly from the same pixels of another image.
    static int Changed(const engine::Texture2D& image, const engine::Texture2D& before, glm::ivec2 centre, int radius) {
        // The tolerance of 0.15 used below is wider than Near's default, so faint differences do
        // not count as an effect.
        int n = 0;
        for (int y = centre.y - radius; y <= centre.y + radius; ++y)
            for (int x = centre.x - radius; x <= centre.x + radius; ++x)
                n += Near(image.GetPixel(x, y), before.GetPixel(x, y), 0.15f) ? 0 : 1;
        return n;
    }

    // Holds the pointer down at start and drags it right over a few frames; returns where it ends.
    glm::ivec2 DragFrom(glm::ivec2 start) {
        // The pointer is moved before it is pressed so that the press happens at start and not at
        // its previous place.
        test.input().MovePointer(start);
        test.input().PressPointer(0);
        test.RunFrames(1);
        glm::ivec2 at = start;
        // One frame per step lets the effect see each position. Six steps of 10 pixels take (200,
        // 300) to (260, 300). The pointer stays down, so the caller has to release it.
        for (int i = 0; i < 6; ++i) {
            at.x += 10;
            test.input().MovePointer(at);
            test.RunFrames(1);
        }
        return at;
    }
};

TEST_F(PointerEffectsLooksTest, ATrailFollowsTheHeldPointerAndABurstShowsWhereItGoesUpThenBothFade) {
    const auto before = Frame(test);
    const glm::ivec2 start(200, 300), far(100, 800);
    const glm::ivec2 end = DragFrom(start);
    const auto held = Frame(test);
    EXPECT_GT(Changed(*held, *before, end, 25), 40) << "the trail at the pointer";
    EXPECT_EQ(Changed(*held, *before, far, 25), 0) << "nothing away from it";

    test.input().ReleasePointer(0);
    test.RunFrames(3);
    const auto released = Frame(test);
    EXPECT_GT(Changed(*released, *before, end, 40), 40) << "the burst where the pointer went up";

    test.RunFor(2);
    const auto later = Frame(test);
    // Radius 60 reaches from x 200 to 320, so the square covers the whole drag as well as the
    // burst at its end.
    EXPECT_EQ(Changed(*later, *before, end, 60), 0) << "faded out by themselves";
}

TEST_F(PointerEffectsLooksTest, SwitchingOffWhileATrailRunsClearsIt) {
    const auto before = Frame(test);
    const glm::ivec2 end = DragFrom({200, 300});
    SettingsManager::SetDisablePointerTrailFx(true);  // as the about screen's toggle does on this very tap
    // The switch takes effect while the pointer is still down, so this covers clearing a live
    // trail and not merely refusing a new one.
    test.RunFrames(1);
    test.input().ReleasePointer(0);
    test.RunFor(3);
    EXPECT_EQ(Changed(*Frame(test), *before, end, 60), 0) << "no trail left glowing";
}

TEST_F(PointerEffectsLooksTest, SwitchedOffNothingFollowsThePointer) {
    SettingsManager::SetDisablePointerTrailFx(true);
    // Taken after the switch, so the two images differ by the drag alone.
    const auto before = Frame(test);
    const glm::ivec2 end = DragFrom({200, 300});
    EXPECT_EQ(Changed(*Frame(test), *before, end, 60), 0);
    test.input().ReleasePointer(0);
}

// A control's rectangle on screen: x, y of the bottom-left corner, width, height.
glm::ivec4 ScreenRect(const engine::SceneObject& object) {
    const auto corners = object.GetComponent<engine::RectTransform>()->GetWorldCorners();
    // Rounded outwards so that partly covered edge pixels belong to the control: 10.3 to 50.2
    // becomes 10 to 51, a width of 41.
    const glm::ivec2 lo(glm::floor(glm::vec2(corners[0]))), hi(glm::ceil(glm::vec2(corners[2])));
    return {lo, hi - lo};
}

// In these rectangles z is the width and w the height. The right and top edges are excluded: x 10
// with width 5 holds 10 to 14.
bool Inside(glm::ivec2 p, glm::ivec4 r) { return p.x >= r.x && p.y >= r.y && p.x < r.x + r.z && p.y < r.y + r.w; }

// Rectangles that merely touch do not overlap: one spanning 0 to 10 and one starting at 10 give
// false.
bool Overlap(glm::ivec4 a, glm::ivec4 b) {
    return a.x < b.x + b.z && b.x < a.x + a.z && a.y < b.y + b.w && b.y < a.y + a.w;
}

// Pixels of an area that differ from its background and lie in none of the kept-out rectangles.
int InkOutside(const engine::Texture2D& image, glm::ivec4 area, const std::vector<glm::ivec4>& keptOut,
               engine::Color background) {
    int n = 0;
    for (int y = area.y; y < area.y + area.w; ++y)
        for (int x = area.x; x < area.x + area.z; ++x) {
            const glm::ivec2 p(x, y);
            // With an empty list none_of is true, so every pixel of the area is examined.
            if (std::none_of(keptOut.begin(), keptOut.end(), [&](glm::ivec4 r) { return Inside(p, r); }))
                n += Near(image.GetPixel(x, y), background, 0.05f) ? 0 : 1;
        }
    return n;
}

const std::string kLongTitle =
    "The Very Long Illustrated Guide to Rocks, Soil, Rivers, Mountains and Everything Under Our Feet";
const std::string kLongText =
    "Every chapter of this book takes the learner outside: to the schoolyard, to a riverbank, to a quarry. ";

// Long titles, a long description and a long status line in a portrait phone and a landscape window.
class LongTextLooksTest : public ShelfFixture, public testing::WithParamInterface<glm::ivec2> {
protected:
    void SetUp() override {
        std::string error;
        // The size comes from the test parameter and not from kPhone, so checks in these tests
        // must use GetParam() as the screen bounds.
        if (!test.world().System<engine::RenderSystem>().StartOffscreen(GetParam(), &error))
            GTEST_SKIP() << "no offscreen rendering here: " << error;
        // The empty list still yields the sample, which takes index 0 on the shelf and puts L1 at
        // index 1.
        LocalBooks({});
        ServeBooks({{"L1", kLongTitle}, {"S1", "Short"}});
        StartApp();
        ASSERT_TRUE(RunUntilShelfShown());
        test.RunFor(1);
    }
};

TEST_P(LongTextLooksTest, ShelfTitlesStayInTheirTwoLinesOnTheCard) {
    const auto image = Frame(test);
    BookButtonInfo* button = Buttons()[1];
    ASSERT_EQ(button->bookID, "L1");
    const engine::SceneObject& title = *button->titleContainer.get();
    // Lays the full title out again with the control's own settings and size, since line count and
    // last character cannot be told from pixels.
    const auto layout = engine::TextLayout::Build(
        *engine::Font::Default(), std::vector<engine::TextRun>{{kLongTitle, {}}},
        title.GetComponent<engine::Text>()->LayoutSettings(title.GetComponent<engine::RectTransform>()->rect().size()));
    EXPECT_EQ(layout.lines.size(), 2u);
    // An ellipsis as the last glyph shows that the title was cut and did not happen to fit.
    EXPECT_EQ(layout.glyphs.back().character, U'\u2026');
    // The card and the gap around it show nothing but the title, the cover and the badge.
    const glm::ivec4 card = ScreenRect(button->sceneObject());
    const std::vector<glm::ivec4> parts = {ScreenRect(title), ScreenRect(*button->coverContainer.get()),
                                           ScreenRect(button->ARReadyTag->sceneObject())};
    EXPECT_EQ(InkOutside(*image, card, parts, engine::Color::White()), 0);
    // Ten rows, from 12 to 3 pixels under the card, with two rows left unchecked at its edge. The
    // strip's own first pixel serves as the background, so the check needs no fixed colour.
    const glm::ivec4 below(card.x, card.y - 12, card.z, 10);
    EXPECT_EQ(InkOutside(*image, below, {}, image->GetPixel(below.x, below.y)), 0) << "nothing below the card";
}

TEST_P(LongTextLooksTest, TheBookViewKeepsTitleDescriptionAndStatusApartAndOnScreen) {
    ASSERT_TRUE(test.ClickObject(kLongTitle));
    BookInfoView* view = BookInfoView::Instance;
    ASSERT_NE(view, nullptr);
    std::string description;
    for (int i = 0; i < 8; ++i) description += kLongText;
    view->bookDescTM->text = description;
    view->bookStatusTM->text = "The experiences for this book are not yet available. :(";
    test.RunFor(1);
    const auto image = Frame(test);

    const glm::ivec4 screen(0, 0, GetParam().x, GetParam().y);
    // The text sits two levels below the area that shows and scrolls it, so the area is what must
    // keep clear of its neighbours.
    engine::SceneObject& descriptionArea = view->bookDescTM->transform().parent()->parent()->sceneObject();
    const std::vector<const engine::SceneObject*> parts = {
        &view->coverContainer->sceneObject(), &view->bookTitleTM->sceneObject(), &descriptionArea,
        &view->bookStatusTM->sceneObject(),   &view->primaryButton->sceneObject(), &view->closePanelButton->sceneObject()};
    std::vector<glm::ivec4> rects;
    for (const engine::SceneObject* part : parts) {
        const glm::ivec4 r = ScreenRect(*part);
        EXPECT_TRUE(r.x >= 0 && r.y >= 0 && r.x + r.z <= screen.z && r.y + r.w <= screen.w) << part->name << " on screen";
        for (std::size_t i = 0; i < rects.size(); ++i)
            EXPECT_FALSE(Overlap(r, rects[i])) << part->name << " and " << parts[i]->name;
        rects.push_back(r);
    }
    const glm::ivec4 panel = ScreenRect(view->coverContainer->transform().parent()->sceneObject());
    EXPECT_EQ(InkOutside(*image, panel, rects, engine::Color::White()), 0) << "no text outside its own area";

    auto* scroll = descriptionArea.GetComponent<engine::ScrollRect>();
    ASSERT_NE(scroll, nullptr);
    // Unless the text is taller than its area, there would be nothing to scroll to and the checks
    // below would prove nothing.
    EXPECT_GT(view->bookDescTM->rectTransform()->rect().height, descriptionArea.GetComponent<engine::RectTransform>()->rect().height)
        << "the description is taller than its area";
    scroll->SetVerticalNormalizedPosition(0);
    test.RunFrames(2);
    const auto scrolled = Frame(test);
    const glm::ivec4 area = ScreenRect(descriptionArea);
    int changed = 0;
    for (int y = area.y; y < area.y + area.w; ++y)
        for (int x = area.x; x < area.x + area.z; ++x)
            changed += Near(scrolled->GetPixel(x, y), image->GetPixel(x, y), 0.1f) ? 0 : 1;
    EXPECT_GT(changed, 100) << "scrolling shows other lines";
    EXPECT_EQ(InkOutside(*scrolled, panel, rects, engine::Color::White()), 0) << "scrolled lines stay in the area";
}

TEST_P(LongTextLooksTest, ALongSearchIsOneLineThatShowsItsEnd) {
    const auto before = Frame(test);
    ASSERT_TRUE(test.ClickObject("searchInputField"));
    auto* field = engine::FindObject("searchInputField")->GetComponent<engine::InputField>();
    std::string typed;
    for (int i = 0; i < 6; ++i) typed += "rivers and mountains ";
    // Six times 21 characters plus three letters make 129, enough to overrun the field. The text
    // ends in letters because the repeated part ends in a space, which would leave no ink at the
    // right edge.
    field->SetText(typed + "WWW");
    test.RunFrames(2);
    const auto after = Frame(test);
    // A search text that wrapped or ran over its field would change pixels in these two areas.
    for (const char* name : {"Header", "Categories"}) {
        const glm::ivec4 r = ScreenRect(*engine::FindObject(name));
        int changed = 0;
        for (int y = r.y; y < r.y + r.w; ++y)
            for (int x = r.x; x < r.x + r.z; ++x) changed += Near(after->GetPixel(x, y), before->GetPixel(x, y)) ? 0 : 1;
        EXPECT_EQ(changed, 0) << name << " untouched by the search text";
    }
    const glm::ivec4 label = ScreenRect(field->textComponent->sceneObject());
    // The last tenth of the label: a width of 400 gives 40 pixels starting at 360.
    const glm::ivec4 end(label.x + label.z * 9 / 10, label.y, label.z / 10, label.w);
    EXPECT_GT(InkOutside(*after, end, {}, engine::Color::White()), 20) << "the end of the text shows at the field's right";
}

TEST_P(LongTextLooksTest, ABlockedCloseButtonLooksDisabled) {
    ASSERT_TRUE(test.ClickObject("Short"));
    BookInfoView* view = BookInfoView::Instance;
    ASSERT_NE(view, nullptr);
    test.RunFor(1);
    const glm::ivec4 close = ScreenRect(view->closePanelButton->sceneObject());
    const glm::ivec2 beside(close.x + 4, close.y + 4);  // the button's face, clear of its "X"
    const float usable = Brightness(Frame(test)->GetPixel(beside.x, beside.y));
    view->SetBookInfoState(BookInfoState::Deleting);  // a state in which the view cannot close
    ASSERT_FALSE(view->closePanelButton->interactable);
    test.RunFrames(2);
    const float blocked = Brightness(Frame(test)->GetPixel(beside.x, beside.y));
    EXPECT_GT(std::abs(blocked - usable), 0.3f) << "usable " << usable << ", blocked " << blocked;
}

// Each of the four tests above runs in portrait and in landscape, eight runs in all. The names,
// such as 540x960, avoid characters that GoogleTest does not accept in test names.
INSTANTIATE_TEST_SUITE_P(Windows, LongTextLooksTest, testing::Values(glm::ivec2(540, 960), glm::ivec2(960, 540)),
                         [](const auto& info) { return std::to_string(info.param.x) + "x" + std::to_string(info.param.y); });

class AboutLooksTest : public MenuFixture {};

TEST_F(AboutLooksTest, TheToggleShowsItsBoxInBothStatesWithTheLabelCentredOnIt) {
    std::string error;
    if (!StartOffscreen(test, &error)) GTEST_SKIP() << "no offscreen rendering here: " << error;
    SettingsManager::LoadSettings();
    SettingsManager::SetDisablePointerTrailFx(false);
    StartMenus();
    AboutPanel::Show();
    test.RunFor(1);
    engine::Toggle& toggle = *AboutPanel::Instance->disablePointerFxToggle.get();
    ASSERT_NE(toggle.transform().Find("Box"), nullptr) << "the toggle has a box";
    const engine::SceneObject& box = toggle.transform().Find("Box")->sceneObject();
    const engine::SceneObject& label = toggle.transform().Find("Label")->sceneObject();
    const engine::Color background = engine::Color::FromRgba8(0xEC, 0xEF, 0xF1, 0xFF);
    for (bool on : {false, true}) {
        SCOPED_TRACE(on ? "on" : "off");
        toggle.SetIsOn(on);
        test.RunFrames(2);
        const auto image = Frame(test);
        const glm::ivec4 r = ScreenRect(box);
        // More than a quarter of the pixels must stand out from the panel: for a box of 40 by 40
        // that is over 400 of 1600.
        EXPECT_GT(InkOutside(*image, r, {}, background), r.z * r.w / 4) << "the box shows";
        EXPECT_LT(std::abs(InkCentre(*image, label).y - Centre(box).y), 4.0f) << "the label centred on the box";
    }
    SettingsManager::SetDisablePointerTrailFx(false);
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
    // Show does not start the fade, so frames can pass here with the splash still transparent; the
    // test starts the animation itself below.
    const auto created = Frame(test);
    const engine::Color splashBlue(0, 0x89 / 255.0f, 0xCF / 255.0f, 1);
    const glm::ivec2 probe(kPhone.x / 4, kPhone.y / 4);  // clear of the title and the status line
    EXPECT_TRUE(Near(created->GetPixel(probe.x, probe.y), background->GetPixel(probe.x, probe.y)))
        << "only the background shows through";
    // Rules out a background that is already this blue, which would make the check after the fade
    // meaningless.
    EXPECT_FALSE(Near(created->GetPixel(probe.x, probe.y), splashBlue));

    engine::TaskRef fade = splash->StartTask(splash->StartAnimation());
    ASSERT_TRUE(test.RunUntil([&] { return fade.IsDone(); }, 5));
    const auto faded = Frame(test);
    EXPECT_TRUE(Near(faded->GetPixel(probe.x, probe.y), splashBlue)) << "the splash covers the screen";
    EXPECT_EQ(CountAround(*faded, probe, 20, [&](engine::Color c) { return Near(c, splashBlue); }), 41 * 41);
}

}  // namespace
