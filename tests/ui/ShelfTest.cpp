// The shelf's start-up against a content server, its order, search and back key.
#include <gtest/gtest.h>

#include <algorithm>

#include "ShelfFixture.h"
#include "content/AssetBundleManager.h"
#include "core/GameManager.h"
#include "platform/engine/Application.h"
#include "platform/engine/ui/InputField.h"
#include "platform/engine/ui/Text.h"
#include "ui/BookButtonInfo.h"
#include "ui/MenuManager.h"
#include "ui/SearchBook.h"
#include "ui/ShelfMenu.h"
#include "ui/SplashScreen.h"

namespace {

// B10 stands before B2 here, so a shelf that kept insertion order or compared ids as plain text
// would fail the expected order B2, B10. B2 is in both lists, which covers a book that the device
// and the server both know.
const std::vector<std::pair<std::string, std::string>> kDeviceBooks = {{"B10", "Rocks and Soil"}, {"B2", "Plants"}};
// The title of book A contains "B1" while its id does not, so a search for "b1" can find it by
// title alone.
const std::vector<std::pair<std::string, std::string>> kServerBooks = {
    {"B1", "Weather"}, {"B2", "Plants"}, {"A", "Atlas B1 Edition"}};

class ShelfTest : public ShelfFixture {
protected:
    /// Starts the app and records the splash's status lines until the shelf shows.
    std::vector<std::string> StartAndWatchSplash() {
        // Recording begins straight after the start. The splash must appear within one second and
        // still be fully transparent at that point, which is before the start-up has shown a
        // status.
        StartApp();
        std::vector<std::string> lines;
        EXPECT_TRUE(test.RunUntil([] { return SplashScreen::Instance != nullptr; }, 1));
        EXPECT_EQ(SplashScreen::Instance->canvasGroup->alpha, 0) << "made invisible";
        // The predicate doubles as the recorder: each time it is evaluated it samples the splash's
        // text, and it ends the wait only when the splash is gone and the shelf is fully opaque.
        test.RunUntil([&] {
            // The splash closes while this wait is still running, so both the instance and its
            // text object are checked before each read.
            if (SplashScreen::Instance && SplashScreen::Instance->text.alive()) {
                const std::string line = SplashScreen::Instance->text->text;
                // Repeats of the same line collapse into one entry. The empty() check lets the
                // first sample in even when it is an empty string, and the order test relies on
                // that when it expects lines.front() to be "".
                if (lines.empty() || lines.back() != line) lines.push_back(line);
            }
            return ShelfMenu::Instance && !SplashScreen::Instance && ShelfMenu::Instance->canvasGroup->alpha == 1;
        });
        return lines;
    }
};

TEST_F(ShelfTest, DeviceBooksComeFirstThenTheOtherServerBooksGreyedEachInNaturalOrder) {
    LocalBooks(kDeviceBooks);
    ServeBooks(kServerBooks);
    const auto lines = StartAndWatchSplash();
    // Only the presence of these lines is checked, so further status lines between them do not
    // break the test.
    for (const char* line : {"Starting...", "Checking new content...", "Setting up shelf..."})
        EXPECT_NE(std::find(lines.begin(), lines.end(), line), lines.end()) << line;
    EXPECT_EQ(lines.front(), "") << "the splash shows nothing before its first status";

    // The sample book leads, then the device books B2 and B10, then the server-only books A and
    // B1. B2 gets one button although both catalogues list it.
    ASSERT_EQ(ButtonIds(), (std::vector<std::string>{"*SAMPLES", "B2", "B10", "A", "B1"}));
    for (BookButtonInfo* button : Buttons()) {
        SCOPED_TRACE(button->bookID);
        const bool expectLocal = button->bookID != "A" && button->bookID != "B1";
        EXPECT_EQ(button->isLocal, expectLocal);
        EXPECT_EQ(button->ARReadyTag->color.a, expectLocal ? 1.0f : 0.0f) << "the badge only on device books";
        const engine::Color cover = button->coverContainer->GetComponent<engine::Image>()->color;
        // A greyed cover keeps an alpha of 222/255, about 0.871. The tolerance absorbs the
        // difference between the float colour and the double quotient.
        EXPECT_NEAR(cover.a, expectLocal ? 1.0f : 222 / 255.0f, 1e-4) << "server books are greyed";
        EXPECT_EQ(button->sceneObject().name,
                  button->titleContainer->GetComponent<engine::Text>()->text) << "named and titled after the book";
    }
    EXPECT_EQ(ShelfMenu::Instance->canvasGroup->blocksRaycasts, true);
    EXPECT_EQ(MenuManager::Instance->top(), ShelfMenu::Instance);
}

TEST_F(ShelfTest, AnOfflineStartShowsOnlyTheDeviceBooksWithoutARequest) {
    LocalBooks(kDeviceBooks);
    ServeBooks(kServerBooks);
    // Offline mode has to be set before the app starts, because the start-up would otherwise be
    // free to contact the server and the zero request counts below could fail.
    engine::Application::SetForcedOffline(true);
    StartApp();
    Answer("Whoopsies!\nWe are unable to connect to the internet. Start offline?", true, "Yes", "Quit");
    ASSERT_TRUE(RunUntilShelfShown());
    EXPECT_EQ(ButtonIds(), (std::vector<std::string>{"*SAMPLES", "B2", "B10"}));
    // The server is running and has content to offer, so a count of zero means that the app did
    // not ask.
    for (const char* path : {"android-dev-1-2-0/PagelumeUpdate.json", "android-dev-1-2-0/bookList.json"})
        EXPECT_EQ(Requests(path), 0u) << path;
}

TEST_F(ShelfTest, SearchKeepsTitlesAndIdsContainingTheTextInAnyCaseAndClearingBringsAllBack) {
    LocalBooks(kDeviceBooks);
    ServeBooks(kServerBooks);
    StartApp();
    ASSERT_TRUE(RunUntilShelfShown());
    auto* search = engine::FindObject("SearchBar")->GetComponent<SearchBook>();
    // Searching hides a button by deactivating its object and leaves it among the shelf's
    // children, so the remaining ids still come in shelf order.
    auto active = [] {
        std::vector<std::string> ids;
        for (BookButtonInfo* button : ShelfFixture::Buttons())
            if (button->sceneObject().activeSelf()) ids.push_back(button->bookID);
        return ids;
    };
    ASSERT_TRUE(test.ClickObject("searchInputField"));
    ASSERT_TRUE(search->searchInputField->isFocused());
    search->searchInputField->SetText("b1");
    // B10 and B1 match by id and A by its title "Atlas B1 Edition". The lower-case input also
    // shows that case is ignored.
    EXPECT_EQ(active(), (std::vector<std::string>{"B10", "A", "B1"}));
    EXPECT_TRUE(search->isSearching());
    EXPECT_TRUE(search->cancelSearchButton->activeSelf()) << "the clear button shows while searching";

    ASSERT_TRUE(test.ClickObject("cancelSearchButton"));
    EXPECT_EQ(active(), ButtonIds());
    EXPECT_FALSE(search->isSearching());
    EXPECT_FALSE(search->cancelSearchButton->activeSelf());
    EXPECT_TRUE(search->searchInputField->isFocused()) << "the field keeps the focus";
    // The opacity is checked only after a short run, which gives the buttons that came back time
    // to reach full opacity.
    test.RunFor(0.1);
    for (BookButtonInfo* button : Buttons())
        EXPECT_EQ(button->sceneObject().GetComponent<engine::CanvasGroup>()->alpha, 1.0f) << "faded after the search";
}

TEST_F(ShelfTest, SearchFoldsTheCaseOfLettersBeyondAscii) {
    LocalBooks({});
    ServeBooks({{"M1", "Ärzte, Öl und Salben"}, {"M2", "Arzneien"}, {"G1", "ΣΟΦΙΑ"}});
    StartApp();
    ASSERT_TRUE(RunUntilShelfShown());
    auto* search = engine::FindObject("SearchBar")->GetComponent<SearchBook>();
    ASSERT_TRUE(test.ClickObject("searchInputField"));
    // Case is folded but accents are kept: "arz" finds "Arzneien" and not "Ärzte", while "ÖL"
    // finds "Öl". The Greek row checks the same folding outside the Latin alphabet.
    const std::vector<std::pair<std::string, std::vector<std::string>>> cases = {
        {"ärzte", {"M1"}}, {"ÖL", {"M1"}}, {"arz", {"M2"}}, {"σοφια", {"G1"}}};
    for (const auto& [typed, expected] : cases) {
        // Each text replaces the previous one without clearing the field, so a button hidden by
        // one search must come back when the next one matches it.
        search->searchInputField->SetText(typed);
        std::vector<std::string> ids;
        for (BookButtonInfo* button : Buttons())
            if (button->sceneObject().activeSelf()) ids.push_back(button->bookID);
        EXPECT_EQ(ids, expected) << typed;
    }
}

TEST_F(ShelfTest, TheBackKeyOnTheShelfAsksWhetherToQuit) {
    LocalBooks({});
    // No books are served in this test; the forced offline start makes the shelf open with the
    // sample book alone.
    engine::Application::SetForcedOffline(true);
    StartApp();
    Answer("Whoopsies!\nWe are unable to connect to the internet. Start offline?", true, "Yes", "Quit");
    ASSERT_TRUE(RunUntilShelfShown());
    // The No round comes first, because a quit request made by the Yes round could still be set
    // when the No round checks for its absence.
    for (bool quit : {false, true}) {
        test.PressBack();
        Answer("Are you sure want to quit?", quit);
        test.RunFrames(2);
        EXPECT_EQ(test.world().quitRequested(), quit);
        // After either answer the question must have left the menu stack, with the shelf on top
        // again.
        EXPECT_EQ(MenuManager::Instance->top(), ShelfMenu::Instance);
    }
}

TEST_F(ShelfTest, SortingPutsDeviceBooksFirstAfterAServerBookArrives) {
    LocalBooks(kDeviceBooks);
    ServeBooks(kServerBooks);
    StartApp();
    ASSERT_TRUE(RunUntilShelfShown());
    // The last button is B1, since the server-only books follow the device books in the order A,
    // B1.
    Buttons().back()->SetBookState(true);  // B1 is now on the device
    // Sorting again moves B1 into the device group ahead of B2 and leaves A as the only
    // server-only book.
    ShelfMenu::SortShelfAlphabetically();
    EXPECT_EQ(ButtonIds(), (std::vector<std::string>{"*SAMPLES", "B1", "B2", "B10", "A"}));
}

TEST_F(ShelfTest, ScrollingFadesButtonsFartherThanAScreenFromTheView) {
    std::vector<std::pair<std::string, std::string>> many;
    // With the sample book this makes 25 buttons. Natural order puts S24 last, where a plain text
    // order would end with S9.
    for (int i = 1; i <= 24; ++i) many.push_back({"S" + std::to_string(i), "Book " + std::to_string(i)});
    LocalBooks({});
    ServeBooks(many);
    StartApp();
    ASSERT_TRUE(RunUntilShelfShown());
    const auto point = test.ScreenPointOf("scrollRect");
    ASSERT_TRUE(point);
    // The drag sets the scrolling off, and the frames after it let the opacities settle before
    // they are read.
    test.Drag(*point, *point + engine::Vector2(0, 300), 5);
    test.RunFrames(5);
    std::vector<float> opacities;
    for (BookButtonInfo* button : Buttons())
        opacities.push_back(button->sceneObject().GetComponent<engine::CanvasGroup>()->alpha);
    EXPECT_EQ(opacities.front(), 1.0f) << "the first row is in view";
    EXPECT_EQ(opacities.back(), 0.0f) << "the last row lies more than a screen below";
}

}  // namespace
