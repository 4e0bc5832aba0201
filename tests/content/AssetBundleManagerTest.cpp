/*
 * Tests the check for new content against a local web server. A test puts a manifest on the server
 * and perhaps one on the device, builds a manager with Manager(), loads the local list with
 * GetLocalAssetBundleList() where it matters, and then runs the check. The outcome is read from
 * the manager's lists, the local manifest file, the log and the number of requests the server got.
 * The lists and the books in GameManager are static, so a case first sets up the state it depends
 * on.
 */
#include "content/AssetBundleManager.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/AppInfoHelper.h"
#include "core/GameManager.h"
#include "core/IEnumeratorHelper.h"
#include "core/records/PagelumeUpdateRootObject.h"
#include "platform/engine/JsonRecord.h"
#include "platform/engine/Time.h"
#include "platform/engine/net/WebRequest.h"
#include "platform/engine/net/WebRequestSystem.h"
#include "support/ContentCheckFixture.h"
#include "ui/MenuManager.h"
#include "ui/MessageBoxPanel.h"

using engine::LogLevel;

namespace {

constexpr const char* kManifestName = "PagelumeUpdate.json";
// The server folder for DevMode, which Manager() uses by default: the stem "android", then "dev",
// then the version with dashes.
constexpr const char* kFolder = "android-dev-1-2-0";
constexpr const char* kNetworkProblem =
    "Whoopsies!\n There was a network problem when we were checking for new content. Retry?";
constexpr const char* kProblem = "Whoopsies!\n There was a problem when checking for new content. Retry?";

/// One manifest entry as JSON: name, hash, its file "<name>.bundle", used by book B1.
std::string Entry(const std::string& name, const std::string& hash) {
    // Name "a" and hash "1" give the file "a.bundle". The size is a string, and B1 is the book
    // that BooksOnTheDevice() can add to the device.
    return R"({"file": ")" + name + R"(.bundle", "hash": ")" + hash + R"(", "name": ")" + name +
           R"(", "size": "1.5", "dependees": ["B1"], "dependencies": []})";
}

/// A compact manifest (as no file the app writes looks).
std::string Manifest(const std::string& listHash, const std::vector<std::string>& entries) {
    std::string list;
    for (const std::string& entry : entries) list += (list.empty() ? "" : ",") + entry;
    return R"({"creationDate": "2024-05-01", "assetBundleListHash": ")" + listHash +
           R"(", "bundleVersionCode": "7", "assetbundles": [)" + list + "]}";
}

std::vector<std::string> Names(const AssetBundleList& list) {
    std::vector<std::string> names;
    for (const auto& entry : list) names.push_back(entry->name);
    return names;
}

/// Only the sample book, or the sample book and a downloaded one.
void BooksOnTheDevice(bool withDownloadedBook) {
    // The dictionary is static, so books from an earlier case are dropped first. The sample book
    // is present in both settings; B1 is the name that the entries list as their dependee.
    GameManager::localPubDict.clear();
    GameManager::localPubDict.TryAdd("*SAMPLES", PublicationInfo{});
    if (withDownloadedBook) GameManager::localPubDict.TryAdd("B1", PublicationInfo{});
}

class AssetBundleManagerTest : public ContentCheckFixture {
protected:
    /// A manager for the running server in development mode.
    AssetBundleManager& Manager(AssetBundleLoadingMode mode = AssetBundleLoadingMode::DevMode,
                                const std::string& base = "") {
        // An empty base stands for the running server, so Serve() must come first in that case. On
        // a repeated call the new manager is constructed before the assignment destroys the old
        // one, so for a moment both exist.
        manager = std::make_unique<AssetBundleManager>(kManifestName, base.empty() ? server->Url() : base, mode);
        return *manager;
    }
    /// Runs the check to its end and returns its result.
    bool Check() {
        // Suits checks that ask nothing. A check that shows the retry question waits for an
        // answer, so those tests start the task themselves and call Answer() before running it to
        // its end.
        engine::TaskRef task = Start(manager->UpdateAssetBundleList());
        EXPECT_TRUE(RunUntilDone(task));
        return IEnumeratorHelper<bool>::GetResult(task);
    }
    std::filesystem::path LocalManifest() const { return test.dataPath() / "assetbundle" / kManifestName; }
    std::string ServedManifestPath() const { return std::string(kFolder) + "/" + kManifestName; }

    std::unique_ptr<AssetBundleManager> manager;
};

TEST_F(AssetBundleManagerTest, ThePlatformFolderNamesPlatformModeAndVersion) {
    struct Case {
        engine::RuntimePlatform platform;
        std::string stem;
    };
    using P = engine::RuntimePlatform;
    // The platform is an argument, so one machine can check the whole table. The Windows player
    // has an empty stem, while the Windows editor uses "android".
    for (const Case& c : std::vector<Case>{{P::OSXEditor, "ios"},     {P::OSXPlayer, "ios"},
                                           {P::IPhonePlayer, "ios"},  {P::WindowsEditor, "android"},
                                           {P::Android, "android"},   {P::LinuxPlayer, "android"},
                                           {P::WindowsPlayer, ""}})
        EXPECT_EQ(AssetBundleManager::PlatformStem(c.platform), c.stem) << static_cast<int>(c.platform);

    Serve();
    for (const auto& [mode, folder] : std::vector<std::pair<AssetBundleLoadingMode, std::string>>{
             {AssetBundleLoadingMode::ProdMode, "android-1-2-0"}, {AssetBundleLoadingMode::DevMode, "android-dev-1-2-0"}}) {
        WriteServed(folder + "/" + kManifestName, Manifest("h", {}));
        for (std::string base : {server->Url(), server->Url().substr(0, server->Url().size() - 1)}) {
            Manager(mode, base);
            EXPECT_EQ(AssetBundleManager::Instance(), manager.get());
            EXPECT_EQ(AssetBundleManager::playerPlatformFolder(), folder);
            EXPECT_TRUE(Check()) << base;
        }
        // Requests are counted for this path, once for each form of the base address: a doubled or
        // missing "/" would ask for another path and leave the count below 2.
        EXPECT_EQ(Requests(folder + "/" + kManifestName), 2u) << "the base address with and without its \"/\"";
    }
}

TEST_F(AssetBundleManagerTest, FirstOnlineStartWritesTheServerManifestIndented) {
    WriteServed(ServedManifestPath(),
                R"({"creationDate": "2024-05-01", "unknownKey": 1, "assetBundleListHash": "L1", "count": 2,
                    "bundleVersionCode": "7", "assetbundles": [)" + Entry("a", "1") + "," + Entry("b", "1") + "]}");
    Serve();
    Manager();
    AssetBundleManager::GetLocalAssetBundleList();
    EXPECT_TRUE(Check());

    const auto written = engine::ReadRecord<PagelumeUpdateRootObject>(ReadFile(LocalManifest()));
    ASSERT_TRUE(written) << written.error();
    // Parsing the file and writing the record again must give the same bytes, which fixes both the
    // layout and the set of fields.
    EXPECT_EQ(ReadFile(LocalManifest()), engine::WriteRecord(written.value())) << "indented, as the app writes";
    EXPECT_TRUE(ReadFile(LocalManifest()).starts_with("{\n    \"creationDate\": \"2024-05-01\",\n"))
        << ReadFile(LocalManifest());
    EXPECT_EQ(ReadFile(LocalManifest()).find("unknownKey"), std::string::npos) << "the manifest as parsed";
    EXPECT_EQ(written.value().assetBundleListHash, "L1");
    EXPECT_EQ(Names(AssetBundleManager::serverAssetBundleList()), (std::vector<std::string>{"a", "b"}));
    EXPECT_TRUE(AssetBundleManager::localAssetBundleList().empty()) << "until the next read";
    // Two bundles are new to the device, yet none is listed for update: with no local manifest,
    // the server's is simply taken over.
    EXPECT_TRUE(AssetBundleManager::assetBundlesToUpdate().empty());
    EXPECT_EQ(AppInfoHelper::bundleVersionCode, "7");
    EXPECT_TRUE(test.log().Contains(LogLevel::Info, "server assetbundle success"));
    EXPECT_TRUE(test.log().Contains(LogLevel::Info, "local asset bundle not exist"));
    EXPECT_EQ(Requests(ServedManifestPath()), 1u);
}

TEST_F(AssetBundleManagerTest, AChangedListReplacesTheLocalManifestUnlessADownloadedBookHasUpdates) {
    struct Case {
        std::string what;
        bool downloadedBook;
        std::string server;
        bool replaced;
        std::vector<std::string> toUpdate;
    };
    const std::string local = Manifest("L1", {Entry("a", "1"), Entry("b", "1")});
    // Equal list hashes settle the matter: in the first case a and c differ, but L1 equals L1, so
    // nothing is done. In the third, b keeps hash 1, a goes from 1 to 2 and c is new, which gives
    // a and c in the server's order, and the local file stays as it is. In the last, only the
    // order and the list hash changed, so there is nothing to fetch and the manifest is replaced.
    const std::vector<Case> cases = {
        {"equal list hashes", true, Manifest("L1", {Entry("a", "2"), Entry("c", "1")}), false, {}},
        {"changed, only the sample book", false, Manifest("L2", {Entry("a", "2"), Entry("c", "1")}), true, {}},
        {"changed, a downloaded book with updates", true,
         Manifest("L2", {Entry("b", "1"), Entry("a", "2"), Entry("c", "1")}), false, {"a", "c"}},
        {"changed, a downloaded book without updates", true, Manifest("L2", {Entry("b", "1"), Entry("a", "1")}), true,
         {}},
    };
    Serve();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Written anew each time, since an earlier case may have replaced the file.
        WriteFile(LocalManifest(), local);
        WriteServed(ServedManifestPath(), c.server);
        BooksOnTheDevice(c.downloadedBook);
        test.log().Clear();
        Manager();
        AssetBundleManager::GetLocalAssetBundleList();
        EXPECT_EQ(Names(AssetBundleManager::localAssetBundleList()), (std::vector<std::string>{"a", "b"}));
        EXPECT_TRUE(Check());

        const std::string after = ReadFile(LocalManifest());
        if (c.replaced)
            EXPECT_EQ(engine::ReadRecord<PagelumeUpdateRootObject>(after).value().assetBundleListHash, "L2");
        else
            EXPECT_EQ(after, local) << "not rewritten";
        EXPECT_EQ(Names(AssetBundleManager::assetBundlesToUpdate()), c.toUpdate);
        for (const auto& entry : AssetBundleManager::assetBundlesToUpdate()) {
            const auto& serverList = AssetBundleManager::serverAssetBundleList();
            EXPECT_NE(std::find(serverList.begin(), serverList.end(), entry), serverList.end())
                << "the server list's own record";
        }
        EXPECT_EQ(test.log().Contains(LogLevel::Info, "new server assetbundle list"), c.what != "equal list hashes");
    }
}

TEST_F(AssetBundleManagerTest, TheMergeReplacesInPlaceAppendsAndKeepsTheListHash) {
    WriteFile(LocalManifest(), Manifest("L1", {Entry("a", "1"), Entry("x", "1")}));
    WriteServed(ServedManifestPath(), Manifest("L2", {Entry("a", "2"), Entry("x", "1"), Entry("b", "1")}));
    Serve();
    BooksOnTheDevice(true);
    Manager();
    AssetBundleManager::GetLocalAssetBundleList();
    ASSERT_TRUE(Check());
    ASSERT_EQ(Names(AssetBundleManager::assetBundlesToUpdate()), (std::vector<std::string>{"a", "b"}));

    // The batch fetched both bundles and the book's dataset pair, which has no entry.
    manager->currentDownloadedAssets = {"B1.xml", "a.bundle", "B1.dat", "b.bundle"};
    const AssetBundleList batch = AssetBundleManager::assetBundlesToUpdate();
    manager->UpdateLocalAssetBundleJson(batch);

    const auto merged = engine::ReadRecord<PagelumeUpdateRootObject>(ReadFile(LocalManifest()));
    ASSERT_TRUE(merged) << merged.error();
    std::vector<std::string> names, hashes;
    for (const auto& entry : merged.value().assetbundles) {
        names.push_back(entry.name);
        hashes.push_back(entry.hash);
    }
    EXPECT_EQ(names, (std::vector<std::string>{"a", "x", "b"}));
    EXPECT_EQ(hashes, (std::vector<std::string>{"2", "1", "1"}));
    // L1 still differs from the server's L2, so the next check compares the entries again. It then
    // finds no update and, as in the last case of the table above, takes over the server's
    // manifest.
    EXPECT_EQ(merged.value().assetBundleListHash, "L1") << "the other fields keep their local values";
    EXPECT_EQ(Names(AssetBundleManager::localAssetBundleList()), names);
    EXPECT_TRUE(manager->currentDownloadedAssets.empty());
    EXPECT_TRUE(AssetBundleManager::assetBundlesToUpdate().empty()) << "nothing differs from the server any more";
    EXPECT_TRUE(test.log().Contains(LogLevel::Info, "updating local json"));
}

TEST_F(AssetBundleManagerTest, AnUnreadableLocalManifestIsKeptAsideAndReplacedByTheServerCopy) {
    // Valid JSON, but with a number as the name where a string is expected, so the record cannot
    // be read.
    const std::string corrupt = R"({"assetbundles": [{"name": 3}]})";
    WriteFile(LocalManifest(), corrupt);
    WriteServed(ServedManifestPath(), Manifest("L2", {Entry("a", "1")}));
    Serve();
    BooksOnTheDevice(true);
    Manager();
    AssetBundleManager::GetLocalAssetBundleList();
    EXPECT_TRUE(AssetBundleManager::localAssetBundleList().empty());
    EXPECT_EQ(ReadFile(LocalManifest().string() + ".corrupt"), corrupt);
    EXPECT_TRUE(test.log().Contains(LogLevel::Warning, kManifestName));

    // A book is downloaded, but with no readable local entries there is nothing to compare, so the
    // server's manifest is written straight away.
    EXPECT_TRUE(Check());
    EXPECT_EQ(engine::ReadRecord<PagelumeUpdateRootObject>(ReadFile(LocalManifest())).value().assetBundleListHash, "L2");
    EXPECT_EQ(ReadFile(LocalManifest().string() + ".corrupt"), corrupt);
}

TEST_F(AssetBundleManagerTest, AManifestThatIsNoManifestFailsTheCheckWithoutAQuestion) {
    for (const std::string body : {"<html>Service moved</html>", R"({"assetbundles": {"a": 1}})", "[1, 2]"}) {
        WriteServed(ServedManifestPath(), body);
        if (!server) Serve();
        test.log().Clear();
        Manager();
        // Check() gives no answers, so a retry question would keep the task from ending here.
        EXPECT_FALSE(Check()) << body;
        EXPECT_FALSE(std::filesystem::exists(LocalManifest())) << body;
        EXPECT_TRUE(AssetBundleManager::serverAssetBundleList().empty()) << body;
        EXPECT_TRUE(test.log().Contains(LogLevel::Error, "the server manifest cannot be read")) << body;
        EXPECT_FALSE(MessageBoxPanel::Instance && MenuManager::Instance->IsOnStack(MessageBoxPanel::Instance));
    }
}

TEST_F(AssetBundleManagerTest, EveryRetryOfAFailedAnswerIsANewRequest) {
    AppInfoHelper::bundleVersionCode = "";
    Serve({"*" + std::string(kManifestName) + "=status:404"});
    Manager();
    engine::TaskRef task = Start(manager->UpdateAssetBundleList());
    // Two times yes and then no: the first request and two retries make the 3 requests counted
    // below.
    Answer(kProblem, true);
    Answer(kProblem, true);
    Answer(kProblem, false);
    ASSERT_TRUE(RunUntilDone(task));
    EXPECT_FALSE(IEnumeratorHelper<bool>::GetResult(task));
    EXPECT_EQ(Requests(ServedManifestPath()), 3u);
    EXPECT_TRUE(AssetBundleManager::serverAssetBundleList().empty());
    EXPECT_FALSE(std::filesystem::exists(LocalManifest()));
    EXPECT_EQ(AppInfoHelper::bundleVersionCode, "") << "nothing of a failed check is kept";
}

TEST_F(AssetBundleManagerTest, AHangingServerIsEndedByTheTimeOut) {
    WriteServed(ServedManifestPath(), Manifest("L1", {}));
    Serve({"*" + std::string(kManifestName) + "=hang"});
    Manager();
    const double start = engine::Time::realtimeSinceStartup();
    engine::TaskRef task = Start(manager->UpdateAssetBundleList());
    Answer(kProblem, false);
    // The request times out after 10 seconds; the 2 seconds on top leave room for the question to
    // appear and be answered.
    EXPECT_GE(engine::Time::realtimeSinceStartup() - start, 10.0);
    EXPECT_LT(engine::Time::realtimeSinceStartup() - start, 12.0);
    ASSERT_TRUE(RunUntilDone(task));
    EXPECT_FALSE(IEnumeratorHelper<bool>::GetResult(task));
    EXPECT_EQ(Requests(ServedManifestPath()), 1u);
}

TEST_F(AssetBundleManagerTest, RequestFromServerIsAnUnsentDownloadToTheFile) {
    // The length is needed because of the zero byte: 6 characters, the zero and 5 more make 12.
    // Without it the string would end at "bundle".
    WriteServed(std::string(kFolder) + "/a.bundle", std::string("bundle\0bytes", 12));
    Serve();
    Manager();
    const auto path = test.dataPath() / "assetbundle" / "a.bundle";
    for (const std::string file : {"a.bundle", "missing.bundle"}) {
        auto request = manager->RequestFromServer(server->Url() + kFolder + "/" + file, path.string());
        EXPECT_EQ(request->timeout, 10);
        // Frames pass without Send(), so a request that started by itself would be caught here.
        test.RunFrames(2);
        EXPECT_FALSE(request->IsDone()) << "not sent";
        EXPECT_EQ(Requests(std::string(kFolder) + "/" + file), 0u);
        request->Send();
        ASSERT_TRUE(test.RunUntil([&] { return request->IsDone(); }, 15));
        // For the missing file the text is empty: the body of the error answer must not end up at
        // the path.
        EXPECT_EQ(ReadFile(path), file == "a.bundle" ? std::string("bundle\0bytes", 12) : "") << file;
        // Both rounds use one path; without this the second could read the first one's bytes.
        std::filesystem::remove(path);
    }
}

}  // namespace
