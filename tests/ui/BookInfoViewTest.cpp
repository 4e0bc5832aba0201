// The book view from the shelf: its states and actions, the download batch with
// its progress, retries and cancel, and deleting a book.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "ShelfFixture.h"
#include "ar/ARPanel.h"
#include "ar/PreARPanel.h"
#include "content/AssetBundleManager.h"
#include "core/GameManager.h"
#include "platform/engine/Application.h"
#include "platform/engine/render/Sprite.h"
#include "platform/engine/render/Texture2D.h"
#include "support/MessageBoxAnswers.h"
#include "ui/BookButtonInfo.h"
#include "ui/BookInfoView.h"
#include "ui/MenuManager.h"
#include "ui/MessageBoxPanel.h"
#include "ui/ShelfMenu.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* kFolder = "android-dev-1-2-0/";

// A missing file reads as an empty string, the same as an empty file.
std::string Read(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// One manifest entry as raw JSON. The book goes into "dependees", and each bundle counts 1.5 MB,
// the number behind the sizes the tests expect. Arguments are pasted in unescaped, so they must
// not contain quotes.
std::string Entry(const std::string& file, const std::string& book, const std::string& hash = "1") {
    return R"({"file": ")" + file + R"(", "hash": ")" + hash + R"(", "name": ")" + file +
           R"(", "size": "1.5", "dependees": [")" + book + R"("], "dependencies": []})";
}

class BookInfoViewTest : public ShelfFixture {
protected:
    /// B1 "Biology One" with three bundles and its dataset pair, B2 "Botany Two" with one; the manifest's list hash.
    void ServeTwoBooks(const std::vector<std::string>& faults = {}, const std::string& listHash = "L1",
                       const std::string& p1Hash = "1") {
        ServeBooks({{"B1", "Biology One"}, {"B2", "Botany Two"}}, faults);
        // Only the list hash and the hash of B1-p1 can be varied; the other entries keep "1". A
        // test makes a book out of date by serving values that differ from those on the device.
        WriteServed(std::string(kFolder) + "PagelumeUpdate.json",
                    R"({"assetBundleListHash": ")" + listHash + R"(", "assetbundles": [)" + Entry("B1-p1", "B1", p1Hash) +
                        "," + Entry("B1-p2", "B1") + "," + Entry("B1-p3", "B1") + "," + Entry("B2-p1", "B2") + "]}");
        // Served files contain their name plus " bytes", while B1OnTheDevice writes the bare name,
        // so reading a file back tells whether it was downloaded.
        for (const char* file : {"B1-p1", "B1-p2", "B1-p3", "B2-p1", "B1.xml", "B1.dat", "B2.xml", "B2.dat"})
            WriteServed(std::string(kFolder) + file, std::string(file) + " bytes");
    }
    /// Starts the app and opens the view of the book with that title.
    BookInfoView* Open(const std::string& title) {
        // The app starts on the first call of a test; later calls use the shelf that is already
        // running, so one test can open several books.
        if (!ShelfMenu::Instance) {
            StartApp();
            // EXPECT rather than ASSERT, because ASSERT returns without a value and cannot be used
            // in a function that returns a pointer.
            EXPECT_TRUE(RunUntilShelfShown());
        }
        EXPECT_TRUE(test.ClickObject(title));
        return BookInfoView::Instance;
    }
    bool RunUntilState(BookInfoState state, double seconds = 60) {
        // The view may be missing on some polls, before it opens or after it closes, so the
        // instance is checked each time.
        return test.RunUntil([state] { return BookInfoView::Instance && BookInfoView::Instance->bookInfoState() == state; },
                             seconds);
    }
    // Status, Primary and DeleteShown read through the current instance without a null check: call
    // them only while a view is open.
    static std::string Status() { return BookInfoView::Instance->bookStatusTM->text; }
    static std::string Primary() {
        BookInfoView* view = BookInfoView::Instance;
        // A hidden button reads as empty text, so comparing with a label checks the visibility as
        // well.
        return view->primaryButton->sceneObject().activeSelf() ? view->primaryButtonTM->text : "";
    }
    static bool DeleteShown() { return BookInfoView::Instance->deleteBookBtn->activeSelf(); }
    fs::path Asset(const std::string& file) const { return test.dataPath() / "assetbundle" / file; }
    fs::path DataSet(const std::string& file) const { return test.dataPath() / "Vuforia" / file; }
    /// The device holds book B1 completely: its files, its manifest entries, its catalogue entry.
    void B1OnTheDevice() {
        // The list hash L1 and the bundle hashes "1" equal the defaults of ServeTwoBooks, so
        // against that server the book is up to date. A test that wants an update has to serve
        // other hashes.
        LocalBooks({{"B1", "Biology One"}});
        WriteData("assetbundle/PagelumeUpdate.json", R"({"assetBundleListHash": "L1", "assetbundles": [)" +
                                                         Entry("B1-p1", "B1") + "," + Entry("B1-p2", "B1") + "," +
                                                         Entry("B1-p3", "B1") + "]}");
        for (const char* file : {"B1-p1", "B1-p2", "B1-p3"}) WriteData(std::string("assetbundle/") + file, file);
        // The dataset pair lies in its own folder and has no manifest entry, unlike the bundles.
        for (const char* file : {"B1.xml", "B1.dat"}) WriteData(std::string("Vuforia/") + file, file);
    }
};

TEST_F(BookInfoViewTest, ABatchOfFiveFilesCountsAndFillsAsEachArrivesThenTheBookIsOnTheDevice) {
    ServeTwoBooks();
    BookInfoView* view = Open("Biology One");
    ASSERT_NE(view, nullptr);
    // Three bundles of 1.5 MB make 4.5; the other 2.01 is the same for each book that still lacks
    // its dataset, as the 3.51 of a book with one bundle shows.
    EXPECT_EQ(Status(), "Download Size - 6.51 MB") << "three bundles, the dataset allowance, the least size";
    EXPECT_EQ(Primary(), "Download Book");
    EXPECT_FALSE(DeleteShown());

    ASSERT_TRUE(test.ClickObject("primaryButton"));
    std::vector<std::string> counts;
    std::vector<float> fills;
    // The condition doubles as a recorder: on each poll it notes the count and the bar when they
    // differ from the last value noted, and it ends the run once the state leaves Downloading. A
    // bar at 0 is skipped, so the list starts with the first file's share.
    test.RunUntil([&] {
        if (view->bookInfoState() != BookInfoState::Downloading) return true;
        if (counts.empty() || counts.back() != view->downloadCountTM->text) counts.push_back(view->downloadCountTM->text);
        if (const float fill = view->downloadBar->size(); fill > 0 && (fills.empty() || fills.back() != fill))
            fills.push_back(fill);
        return false;
    });
    // Five files are three bundles plus the xml and dat of the dataset. "5/5" is not among the
    // counts, whereas the bar does reach its fifth step: 0.2, 0.4, 0.6, 0.8, 1.0.
    EXPECT_EQ(counts, (std::vector<std::string>{"0/5", "1/5", "2/5", "3/5", "4/5"}));
    ASSERT_EQ(fills.size(), 5u);
    for (std::size_t i = 0; i < fills.size(); ++i) EXPECT_NEAR(fills[i], 0.2f * static_cast<float>(i + 1), 1e-5);
    EXPECT_EQ(view->bookInfoState(), BookInfoState::Downloaded);
    EXPECT_EQ(Primary(), "Start Experience");
    EXPECT_TRUE(DeleteShown());
    EXPECT_EQ(view->downloadBar->size(), 0) << "reset after the batch";
    EXPECT_EQ(Read(DataSet("B1.dat")), "B1.dat bytes");
    EXPECT_EQ(Read(Asset("B1-p3")), "B1-p3 bytes");
    // The searched text includes the space after the colon, so it depends on how the catalogue is
    // formatted.
    EXPECT_NE(Read(Asset("localBookList.json")).find("\"id\": \"B1\""), std::string::npos);
    EXPECT_NE(Read(Asset("PagelumeUpdate.json")).find("B1-p3"), std::string::npos);
    EXPECT_EQ(ButtonIds(), (std::vector<std::string>{"*SAMPLES", "B1", "B2"}));
    EXPECT_EQ(view->currentBookInfo->ARReadyTag->color.a, 1) << "the badge";
}

TEST_F(BookInfoViewTest, CancellingDuringTheThirdFileKeepsTheFirstTwoAndShowsWhatRemains) {
    // The hanging third file holds the batch at a known point, so the cancel cannot race with the
    // end of the download.
    ServeTwoBooks({"*B1-p3=hang"});
    BookInfoView* view = Open("Biology One");
    ASSERT_TRUE(test.ClickObject("primaryButton"));
    // "2/5" means that two files have arrived and the third is under way.
    ASSERT_TRUE(test.RunUntil([view] { return view->downloadCountTM->text == "2/5"; }));
    test.RunFrames(3);
    test.log().Clear();
    ASSERT_TRUE(test.ClickObject("cancelDownloadButton"));
    // The click only raises the question; the batch is cancelled by the confirming answer.
    Answer("Cancel Download?", true);
    ASSERT_TRUE(RunUntilState(BookInfoState::NotDownloaded));
    EXPECT_TRUE(fs::exists(Asset("B1-p1")));
    EXPECT_TRUE(fs::exists(Asset("B1-p2")));
    EXPECT_FALSE(fs::exists(Asset("B1-p3"))) << "no partial file";
    // The counter holds what is still to be received: 5 files less the 2 that arrived leaves B1-p3
    // and the dataset pair.
    EXPECT_EQ(AssetBundleManager::currentDownloadCount, 3);
    // One bundle of 1.5 MB plus the 2.01 for the dataset gives 3.51; the two bundles already
    // stored are no longer counted.
    EXPECT_EQ(Status(), "Download Size - 3.51 MB") << "the rest: one bundle and the dataset";
    EXPECT_EQ(Read(Asset("localBookList.json")).find("\"id\": \"B1\""), std::string::npos) << "not on the device";
    EXPECT_FALSE(view->currentBookInfo->isLocal);
}

TEST_F(BookInfoViewTest, AFailedFileIsFetchedAgainOnYesAndEndsTheBatchOnNo) {
    struct Case {
        std::string title, file;
        bool retry;
        // How often the server was asked for the failing file; `notReceived` is the value the
        // download counter must end with.
        std::size_t requests;
        BookInfoState after;
        int notReceived;
    };
    // The first rule refuses one request and then lets the file through, so a retry succeeds. The
    // second refuses every request, so the batch can end only through the declined retry.
    ServeTwoBooks({"*B1-p2=fail-first:1:404", "*B2-p1=status:404"});
    // B1 needs two requests for its second file and ends with 0 of its 5 files outstanding. B2
    // stops at the first of its 3 files, so one request is made and all 3 remain.
    for (const Case& c : std::vector<Case>{{"Biology One", "B1-p2", true, 2, BookInfoState::Downloaded, 0},
                                           {"Botany Two", "B2-p1", false, 1, BookInfoState::NotDownloaded, 3}}) {
        SCOPED_TRACE(c.file);
        Open(c.title);
        ASSERT_TRUE(test.ClickObject("primaryButton"));
        Answer("Whoopsies!\n There was a network problem while downloading one of the assets. Retry?", c.retry);
        ASSERT_TRUE(RunUntilState(c.after));
        EXPECT_EQ(Requests(std::string(kFolder) + c.file), c.requests);
        EXPECT_EQ(AssetBundleManager::currentDownloadCount, c.notReceived);
        // Closing the view brings the shelf back for the next round, and the frames let the close
        // take effect.
        ASSERT_TRUE(test.ClickObject("closePanelButton"));
        test.RunFrames(2);
    }
    EXPECT_EQ(Requests(std::string(kFolder) + "B2.xml"), 0u) << "nothing more after a declined retry";
}

TEST_F(BookInfoViewTest, EachKindOfBookShowsItsStateLineActionAndButtons) {
    B1OnTheDevice();
    // The list hash L2 and the hash "2" of B1-p1 differ from the L1 and "1" on the device; the
    // other two bundles match. One bundle of 1.5 MB is therefore due, and the dataset is not
    // counted again.
    ServeTwoBooks({}, "L2", "2");  // B1's first bundle changed on the server
    BookInfoView* view = Open("PagelumeAR Samples");
    EXPECT_EQ(view->bookInfoState(), BookInfoState::Samples);
    EXPECT_EQ(Status(), "");
    EXPECT_EQ(Primary(), "Try Samples");
    EXPECT_FALSE(DeleteShown());
    test.PressBack();
    EXPECT_EQ(BookInfoView::Instance, nullptr);

    // The pointer is fetched anew, because the one from the samples belonged to the view that has
    // just closed.
    view = Open("Biology One");
    EXPECT_EQ(view->bookInfoState(), BookInfoState::UdpateNeeded);
    EXPECT_EQ(Status(), "Update Size - 1.50 MB");
    EXPECT_EQ(Primary(), "Update Book");
    EXPECT_TRUE(view->skipButton->sceneObject().activeSelf());
    EXPECT_TRUE(DeleteShown());
    ASSERT_TRUE(test.ClickObject("primaryButton"));
    // An update asks before it starts, whereas a first download begins with the click itself.
    Answer("Update Book?", true);
    ASSERT_TRUE(RunUntilState(BookInfoState::Downloaded));
    EXPECT_EQ(Primary(), "Start Experience");
    EXPECT_FALSE(view->skipButton->sceneObject().activeSelf());
    EXPECT_TRUE(DeleteShown());
}

TEST_F(BookInfoViewTest, OpeningAnotherBookShowsItsOwnSizeAndAWorkingDownload) {
    ServeTwoBooks();
    Open("Biology One");
    EXPECT_EQ(Status(), "Download Size - 6.51 MB");
    ASSERT_TRUE(test.ClickObject("closePanelButton"));
    test.RunFrames(2);
    BookInfoView* view = Open("Botany Two");
    // The id is static and so outlives the first view; it has to be replaced when the second book
    // opens.
    EXPECT_EQ(BookInfoView::currentBookID, "B2");
    // One bundle makes 1.5 + 2.01 = 3.51. Anything left over from the first book's three bundles
    // would show here as a larger size.
    EXPECT_EQ(Status(), "Download Size - 3.51 MB");
    ASSERT_TRUE(test.ClickObject("primaryButton"));
    ASSERT_TRUE(RunUntilState(BookInfoState::Downloaded));
    EXPECT_TRUE(fs::exists(Asset("B2-p1")));
    // Shows that the batch was built from the second book's bundles, not from those of the view
    // opened before.
    EXPECT_FALSE(fs::exists(Asset("B1-p1")));
    EXPECT_TRUE(view->currentBookInfo->isLocal);
}

TEST_F(BookInfoViewTest, ContinueWithAssetsAlreadyHereAddsTheBookAndMovesOnToItsState) {
    B1OnTheDevice();
    // Has to follow B1OnTheDevice, which lists the book itself and would undo the empty catalogue.
    LocalBooks({});  // the files are here, the catalogue does not list the book
    ServeTwoBooks();
    BookInfoView* view = Open("Biology One");
    ASSERT_EQ(view->bookInfoState(), BookInfoState::AlreadyDownloaded);
    EXPECT_EQ(Status(), "Assets Already Downloaded");
    EXPECT_EQ(Primary(), "Continue");
    ASSERT_TRUE(test.ClickObject("primaryButton"));
    // No frames run between the click and this check, so the new state must be set within the
    // click.
    EXPECT_EQ(view->bookInfoState(), BookInfoState::Downloaded) << "re-checked at once";
    EXPECT_EQ(view->currentBookInfo->ARReadyTag->color.a, 1) << "the badge";
    EXPECT_NE(Read(Asset("localBookList.json")).find("\"id\": \"B1\""), std::string::npos);
    EXPECT_EQ(ButtonIds(), (std::vector<std::string>{"*SAMPLES", "B1", "B2"}));
}

TEST_F(BookInfoViewTest, TheCoverFollowsTheButtonsPhotoWhenItArrivesWhileTheViewIsOpen) {
    // As the served photo does not arrive, the sprite handed over below is what ends the loading
    // state.
    ServeTwoBooks({"/coverphotos/B1.png=hang"});  // the photo is still loading when the view opens
    BookInfoView* view = Open("Biology One");
    BookButtonInfo* button = view->currentBookInfo.get();
    ASSERT_TRUE(button->loadingCoverPanel->activeSelf());
    test.RunFrames(1);
    ASSERT_NE(view->coverLoadingPanel.alive(), nullptr);
    EXPECT_TRUE(view->coverLoadingPanel->activeSelf()) << "the view shows that the cover loads";
    auto photo = engine::Sprite::Create(std::make_shared<engine::Texture2D>(4, 4, engine::Color::Red()));
    photo->name = "B1";
    button->SetCoverPhotoSprite(photo);  // as the cover loader gives it
    test.RunFrames(2);
    // The same sprite object is expected, so the cover must share the button's photo and not a
    // copy.
    EXPECT_EQ(view->coverContainer->sprite, photo);
    EXPECT_FALSE(button->loadingCoverPanel->activeSelf());
    EXPECT_FALSE(view->coverLoadingPanel->activeSelf());
}

TEST_F(BookInfoViewTest, TheViewCannotCloseWhileDownloading) {
    // A hang on the first file keeps the state at Downloading for the whole test. Both ways out
    // are then tried: the close button and the back key.
    ServeTwoBooks({"*B1-p1=hang"});
    BookInfoView* view = Open("Biology One");
    ASSERT_TRUE(test.ClickObject("primaryButton"));
    test.RunFrames(3);
    EXPECT_FALSE(view->closePanelButton->interactable);
    test.PressBack();
    EXPECT_EQ(MenuManager::Instance->top(), view) << "the back key does nothing meanwhile";
}

TEST_F(BookInfoViewTest, DeletingWhileOfflineRemovesTheButtonAndClosesTheView) {
    B1OnTheDevice();
    WriteData("coverphotos/B1.png", "cover");
    // Must be set before the app starts, since the question about starting offline is asked during
    // the start.
    engine::Application::SetForcedOffline(true);
    StartApp();
    Answer("Whoopsies!\nWe are unable to connect to the internet. Start offline?", true, "Yes", "Quit");
    ASSERT_TRUE(RunUntilShelfShown());
    BookInfoView* view = Open("Biology One");
    ASSERT_EQ(view->bookInfoState(), BookInfoState::Downloaded);
    // Taken before the deletion, to be compared as a whole afterwards: the entries of the three
    // bundles stay although their files go.
    const std::string manifest = Read(Asset("PagelumeUpdate.json"));
    ASSERT_TRUE(test.ClickObject("deleteBookBtn"));
    Answer("Are you sure you want to delete this book?", true);
    // Polls the static instance and not `view`, which must not be used once the view is destroyed.
    ASSERT_TRUE(test.RunUntil([] { return BookInfoView::Instance == nullptr; }));
    EXPECT_EQ(ButtonIds(), (std::vector<std::string>{"*SAMPLES"}));
    for (const char* file : {"B1-p1", "B1-p2", "B1-p3"}) EXPECT_FALSE(fs::exists(Asset(file))) << file;
    EXPECT_FALSE(fs::exists(DataSet("B1.xml")));
    EXPECT_EQ(Read(Asset("PagelumeUpdate.json")), manifest) << "the manifest is kept";
    EXPECT_EQ(Read(Asset("localBookList.json")).find("\"id\": \"B1\""), std::string::npos);
    // The book has to leave the dictionary in memory as well as the catalogue file.
    EXPECT_FALSE(GameManager::localPubDict.ContainsKey("B1"));
}

}  // namespace

namespace {

// The AR screen's redownload: back to the view, which fetches the experience the
// page last asked for again, then shows the book's state.
TEST_F(BookInfoViewTest, TheARScreensRedownloadFetchesTheLastExperienceAgainThroughTheView) {
    // Server and device agree on all hashes, so the book opens as ready to start and no update
    // gets in the way.
    ServeTwoBooks();
    B1OnTheDevice();
    BookInfoView* view = Open("Biology One");
    ASSERT_NE(view, nullptr);
    ASSERT_EQ(Primary(), "Start Experience");
    ASSERT_TRUE(test.ClickObject("primaryButton"));
    ASSERT_TRUE(test.RunUntil([] { return PreARPanel::IsReminderPanelOpen(); }, 5));
    // The reminder stands before the AR screen and has to be confirmed first.
    ASSERT_TRUE(test.ClickObject("okBtn"));
    test.RunFrames(2);
    ASSERT_EQ(MenuManager::TypeName(typeid(*MenuManager::Instance->top())), "ARPanel");

    AssetBundleManager::currentAssetBundleTarget = "B1-p2";  // the page the learner pointed at last
    // The manifest entry keeps its matching hash, so the damage does not make the book count as
    // out of date; the explicit redownload is what replaces the file.
    WriteData("assetbundle/B1-p2", "damaged");
    // The button is switched on by hand, so the test does not depend on the condition that
    // normally shows it.
    ARPanel::Instance->redownloadBtn->SetActive(true);
    ASSERT_TRUE(test.ClickObject("redownloadBtn"));
    AnswerQuestion(test, "Return to book view and \nre-download this experience?", true, "Yes", "No");
    ASSERT_TRUE(RunUntilState(BookInfoState::Downloading, 5));
    EXPECT_EQ(ARPanel::Instance, nullptr);
    ASSERT_TRUE(RunUntilState(BookInfoState::Downloaded));
    // " bytes" marks the served copy, which proves that the damaged file was replaced from the
    // server.
    EXPECT_EQ(Read(Asset("B1-p2")), "B1-p2 bytes");
    EXPECT_EQ(MenuManager::TypeName(typeid(*MenuManager::Instance->top())), "BookInfoView");
}

}  // namespace
