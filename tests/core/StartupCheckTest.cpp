// The start-up check of the app core: offline question, manifest check, catalogue.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/AssetBundleManager.h"
#include "core/GameManager.h"
#include "core/InternetConnectionHelper.h"
#include "platform/engine/Application.h"
#include "platform/engine/SceneDocument.h"
#include "support/ContentCheckFixture.h"

using engine::LogLevel;

namespace {

// These two paths serve twice: WriteServed puts the files there and Requests counts hits on them.
// A path that differs from what the app asks for would leave the count at 0, and the tests that
// expect 0 would pass for the wrong reason.
constexpr const char* kManifestPath = "android-dev-1-2-0/PagelumeUpdate.json";
constexpr const char* kBookListPath = "android-dev-1-2-0/bookList.json";
constexpr const char* kProblem = "Whoopsies!\n There was a problem when checking for new content. Retry?";
// The second entry has no category, so a catalogue entry must be accepted without one. The ids
// become the dictionary keys, in list order: SCI4, then MATH5.
constexpr const char* kCatalogue = R"({"dateCreated": "05/01/2024 9:00 AM", "publicationList": [
    {"name": "Science 4", "category": "Science", "id": "SCI4"}, {"name": "Math 5", "id": "MATH5"}]})";

class StartupCheckTest : public ContentCheckFixture {
protected:
    /// The GameManager of the first scene, configured for the running server.
    void StartGameManager() {
        // The server's address is spliced into the scene text, so Serve has to run before this.
        const std::string document = R"({"objects": [{"name": "GameManager", "components": [{"type": "GameManager",
            "fields": {"currentUpdateJsonFileName": "PagelumeUpdate.json", "GoogleCloudURL": ")" +
                                     server->Url() + R"(", "loadingMode": 0}}]}]})";
        engine::DocumentLoadOptions options;
        options.documentName = "game manager";
        ASSERT_TRUE(engine::LoadDocumentText(document, options).ok());
        // The dictionary is static and outlives a test; without the clear, books from an earlier
        // case could satisfy or break a later one.
        GameManager::serverPubDict.clear();
    }
    /// Serves a manifest and the catalogue, starts the GameManager.
    void ServeContent(const std::vector<std::string>& faults = {}) {
        WriteServed(kManifestPath, R"({"assetBundleListHash": "L1", "assetbundles": []})");
        WriteServed(kBookListPath, kCatalogue);
        Serve(faults);
        StartGameManager();
    }
    /// The online cases need the platform to report a network.
    bool Online() const { return InternetConnectionHelper::ConnectedToInternet(); }
};

TEST_F(StartupCheckTest, WithoutANetworkTheAppOffersToStartOffline) {
    for (bool startOffline : {true, false}) {
        ServeContent();
        // Forced before CheckForUpdates starts, so the outcome doesn't depend on the machine's own
        // network and this test needs no Online() guard.
        engine::Application::SetForcedOffline(true);
        engine::TaskRef task = Start(GameManager::CheckForUpdates());
        Answer("Whoopsies!\nWe are unable to connect to the internet. Start offline?", startOffline, "Yes", "Quit");
        ASSERT_TRUE(RunUntilDone(task));
        // Yes (true) must leave the app running, and Quit (false) must request the quit.
        EXPECT_EQ(test.world().quitRequested(), !startOffline);
        EXPECT_EQ(Requests(kManifestPath) + Requests(kBookListPath), 0u) << "no request is made";
        EXPECT_TRUE(GameManager::serverPubDict.empty());
        EXPECT_TRUE(AssetBundleManager::serverAssetBundleList().empty());
        // The next pass calls ServeContent again, which serves anew, so this pass's server is
        // stopped first.
        server->Stop();
    }
}

TEST_F(StartupCheckTest, ASuccessfulCheckFetchesTheCatalogue) {
    if (!Online()) GTEST_SKIP() << "this machine reports no network";
    ServeContent();
    engine::TaskRef task = Start(GameManager::CheckForUpdates());
    ASSERT_TRUE(RunUntilDone(task));
    EXPECT_EQ(GameManager::serverPubDict.Keys(), (std::vector<std::string>{"SCI4", "MATH5"}));
    EXPECT_EQ(GameManager::serverPubDict.Find("SCI4")->name, "Science 4");
    EXPECT_EQ(Requests(kManifestPath), 1u);
    EXPECT_EQ(Requests(kBookListPath), 1u);
    EXPECT_TRUE(test.log().Contains(LogLevel::Info, "getting update json"));
    EXPECT_FALSE(test.log().Contains(LogLevel::Error, ""));
}

TEST_F(StartupCheckTest, AFailedCheckNeverRequestsTheCatalogue) {
    if (!Online()) GTEST_SKIP() << "this machine reports no network";
    // The fault answers the manifest request with status 500; the catalogue itself is served
    // intact, so its zero requests come from the check stopping early.
    ServeContent({"*PagelumeUpdate.json=status:500"});
    engine::TaskRef task = Start(GameManager::CheckForUpdates());
    Answer(kProblem, false);
    ASSERT_TRUE(RunUntilDone(task));
    // A few extra frames give a wrongly started catalogue request time to show up in the count.
    test.RunFrames(5);
    EXPECT_EQ(Requests(kBookListPath), 0u);
    EXPECT_TRUE(GameManager::serverPubDict.empty());
}

TEST_F(StartupCheckTest, DeclinedRetriesOfTheCatalogueKeepTheBooksItHad) {
    ServeContent({"*bookList.json=status:404"});
    // Added after ServeContent, because StartGameManager empties the dictionary.
    GameManager::serverPubDict.TryAdd("OLD", PublicationInfo{});
    engine::TaskRef task = Start(GameManager::GetBookListFromServer());
    // Two accepted retries and one refusal make three requests: the first attempt plus two
    // repeats, all answered with 404.
    Answer(kProblem, true);
    Answer(kProblem, true);
    Answer(kProblem, false);
    ASSERT_TRUE(RunUntilDone(task));
    EXPECT_EQ(Requests(kBookListPath), 3u);
    EXPECT_EQ(GameManager::serverPubDict.Keys(), (std::vector<std::string>{"OLD"}));
}

TEST_F(StartupCheckTest, ARetriedCatalogueIsTakenOnceItArrives) {
    // Only the first request fails, with 503. The one accepted retry then gets the catalogue,
    // which gives two requests in total.
    ServeContent({"*bookList.json=fail-first:1:503"});
    engine::TaskRef task = Start(GameManager::GetBookListFromServer());
    Answer(kProblem, true);
    ASSERT_TRUE(RunUntilDone(task));
    EXPECT_EQ(Requests(kBookListPath), 2u);
    EXPECT_EQ(GameManager::serverPubDict.Keys(), (std::vector<std::string>{"SCI4", "MATH5"}));
}

TEST_F(StartupCheckTest, ABodyThatIsNoCatalogueLeavesTheBooksAsTheyWere) {
    ServeContent();
    // Replaces the good catalogue that ServeContent wrote. The text is valid JSON, but the list is
    // a string, so it fails on its shape and not on its syntax.
    WriteServed(kBookListPath, R"({"publicationList": "none"})");
    GameManager::serverPubDict.TryAdd("OLD", PublicationInfo{});
    engine::TaskRef task = Start(GameManager::GetBookListFromServer());
    // No answer is given here, as a malformed body must end the task without asking for a retry.
    ASSERT_TRUE(RunUntilDone(task));
    EXPECT_EQ(GameManager::serverPubDict.Keys(), (std::vector<std::string>{"OLD"}));
    EXPECT_TRUE(test.log().Contains(LogLevel::Error, "bookList.json"));
    EXPECT_EQ(Requests(kBookListPath), 1u) << "no retry of a body that came whole";
}

}  // namespace
