// What a book still needs: the download and update queries against the lists
// the start-up check leaves behind.
#include <gtest/gtest.h>

#include <filesystem>

#include "content/AssetBundleManager.h"
#include "core/GameManager.h"
#include "core/IEnumeratorHelper.h"
#include "support/ContentCheckFixture.h"

namespace {

constexpr const char* kManifestName = "PagelumeUpdate.json";

// Size and hash are JSON strings, like the other values. The dependees and dependencies go into
// their arrays unchanged, so callers supply the quotes and commas. A hash other than the default
// "1" marks an entry as changed against a list that kept the default.
std::string Entry(const std::string& name, const std::string& size, const std::string& dependees,
                  const std::string& dependencies, const std::string& hash = "1") {
    return R"({"file": ")" + name + R"(", "hash": ")" + hash + R"(", "name": ")" + name + R"(", "size": ")" + size +
           R"(", "dependees": [)" + dependees + R"(], "dependencies": [)" + dependencies + "]}";
}

std::string Manifest(const std::string& listHash, const std::vector<std::string>& entries) {
    std::string list;
    // The comma goes in front of each entry but the first, so an empty vector gives an empty
    // array.
    for (const std::string& entry : entries) list += (list.empty() ? "" : ",") + entry;
    return R"({"assetBundleListHash": ")" + listHash + R"(", "assetbundles": [)" + list + "]}";
}

// Keeps the list's order, so comparing the result checks the order of the files as well as which
// ones are there.
std::vector<std::string> Files(const AssetBundleList& list) {
    std::vector<std::string> files;
    for (const auto& entry : list) files.push_back(entry->file);
    return files;
}

class DownloadQueryTest : public ContentCheckFixture {
protected:
    /// The lists as the start-up leaves them: the local manifest read, then the server's checked.
    void CheckAgainst(const std::string& local, const std::string& served, bool downloadedBook) {
        // Both manifests must be in place before the manager runs: the local one is read first,
        // and the check then fetches the served one.
        WriteFile(test.dataPath() / "assetbundle" / kManifestName, local);
        WriteServed(std::string("android-dev-1-2-0/") + kManifestName, served);
        // A test may call this twice. The running server is kept and simply finds the replaced
        // manifest at the same path.
        if (!server) Serve();
        GameManager::localPubDict.clear();
        GameManager::localPubDict.TryAdd("*SAMPLES", PublicationInfo{});
        if (downloadedBook) GameManager::localPubDict.TryAdd("BK", PublicationInfo{});
        manager = std::make_unique<AssetBundleManager>(kManifestName, server->Url(), AssetBundleLoadingMode::DevMode);
        AssetBundleManager::GetLocalAssetBundleList();
        engine::TaskRef check = Start(manager->UpdateAssetBundleList());
        ASSERT_TRUE(RunUntilDone(check));
        // The result is read once the task has finished. A failed ASSERT leaves this method but
        // not the test that called it.
        ASSERT_TRUE(IEnumeratorHelper<bool>::GetResult(check));
    }
    // Puts exactly these files on the device, by clearing what an earlier case left and then
    // writing the new set.
    void OnDevice(const std::vector<std::string>& files) const {
        for (const auto& entry : std::filesystem::directory_iterator(test.dataPath() / "Vuforia"))
            std::filesystem::remove(entry.path());
        // Removed by name and not by emptying the folder, because the local manifest lies there
        // too. Removing a file that does not exist is no error.
        for (const char* bundle : {"page1", "page2", "shared"})
            std::filesystem::remove(test.dataPath() / "assetbundle" / bundle);
        for (const std::string& file : files) {
            const bool dataSet = file.ends_with(".xml") || file.ends_with(".dat");
            // BK.xml and BK.dat go to the Vuforia folder, page1 to assetbundle.
            WriteFile(test.dataPath() / (dataSet ? "Vuforia" : "assetbundle") / file, file);
        }
    }
    std::unique_ptr<AssetBundleManager> manager;
};

TEST_F(DownloadQueryTest, TheDownloadQueryCountsWhatIsMissingAndTheDataSetAllowance) {
    // page1 and page2 of BK both use "shared"; "other" belongs to another book.
    const std::string manifest = Manifest("L1", {Entry("page1", "1.5", R"("BK")", R"("shared")"),
                                                 Entry("shared", "0.5", R"("OTHER")", ""),
                                                 Entry("page2", "1", R"("BK")", R"("shared")"),
                                                 Entry("other", "9", R"("OTHER")", ""),
                                                 Entry("odd", "1", R"("", ".", "..")", "")});
    // The same manifest on both sides means no file is out of date, so what a case counts comes
    // from absent files alone.
    CheckAgainst(manifest, manifest, true);
    struct Case {
        std::string what, book;
        std::vector<std::string> onDevice;
        float size;
        BookInfoState state;
        std::vector<std::string> files;
    };
    const std::vector<std::string> all = {"page1", "page2", "shared", "BK.xml", "BK.dat"};
    // Each size for BK contains 0.01, and a missing dataset file adds 2, which gives 2.01 with the
    // bundles in place. With all three bundles missing the sum is 1.5 + 0.5 + 1 + 0.01 = 3.01:
    // "shared" counts once though both pages use it, and it is listed right after page1, the first
    // to need it. Dataset files never appear in the list, so NotDownloaded can come with an empty
    // one.
    const std::vector<Case> cases = {
        {"a book no entry lists", "NOPE", all, 0, BookInfoState::Unavailable, {}},
        // Its dataset names would be ".xml", "..xml", "...xml": no file of a book.
        {"an empty id", "", all, 0, BookInfoState::Unavailable, {}},
        {"the id .", ".", all, 0, BookInfoState::Unavailable, {}},
        {"the id ..", "..", all, 0, BookInfoState::Unavailable, {}},
        {"everything current", "BK", all, 0.01f, BookInfoState::AlreadyDownloaded, {}},
        {"the .dat missing", "BK", {"page1", "page2", "shared", "BK.xml"}, 2.01f, BookInfoState::NotDownloaded, {}},
        {"one bundle missing, its dependency current", "BK", {"page2", "shared", "BK.xml", "BK.dat"}, 1.51f,
         BookInfoState::NotDownloaded, {"page1"}},
        {"the bundle and its dependency missing", "BK", {"page2", "BK.xml", "BK.dat"}, 2.01f,
         BookInfoState::NotDownloaded, {"page1", "shared"}},
        {"a shared file listed once", "BK", {"BK.xml", "BK.dat"}, 3.01f, BookInfoState::NotDownloaded,
         {"page1", "shared", "page2"}},
    };
    // The ids "", "." and ".." do occur as dependees, in the entry "odd", so they are unavailable
    // because of the id itself and not for want of an entry.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        OnDevice(c.onDevice);
        const auto [size, state, list] = AssetBundleManager::QueryAssetsToDownload(c.book);
        // The sizes are sums of floats, so a small tolerance replaces exact equality.
        EXPECT_NEAR(size, c.size, 1e-5);
        EXPECT_EQ(state, c.state);
        EXPECT_EQ(Files(list), c.files);
    }
}

TEST_F(DownloadQueryTest, TheUpdateQueryTakesTheBooksChangedBundlesAndDependencies) {
    const std::string local = Manifest("L1", {Entry("page1", "1.5", R"("BK")", R"("shared")"),
                                              Entry("shared", "0.5", R"("OTHER")", ""), Entry("other", "9", R"("OTHER")", "")});
    const std::string changed = Manifest("L2", {Entry("page1", "1.5", R"("BK")", R"("shared")"),
                                                Entry("shared", "0.25", R"("OTHER")", "", "2"),
                                                Entry("other", "9", R"("OTHER")", "", "2")});
    CheckAgainst(local, changed, true);
    // Not const, because std::tie assigns the second result to the same two names further down.
    auto [size, list] = AssetBundleManager::QueryAssetsToUpdate("BK");
    // The size is the served one, 0.25, and not the 0.5 of the local list. "other" changed too,
    // but its 9 must not be added, as nothing of BK uses it.
    EXPECT_FLOAT_EQ(size, 0.25f);
    EXPECT_EQ(Files(list), (std::vector<std::string>{"shared"})) << "a dependency of the book's bundle";

    // The list hash differs from the local one and "other" has a new hash, while page1 and
    // "shared" are the same as on the device.
    const std::string unchanged = Manifest("L3", {Entry("page1", "1.5", R"("BK")", R"("shared")"),
                                                  Entry("shared", "0.5", R"("OTHER")", ""),
                                                  Entry("other", "9", R"("OTHER")", "", "2")});
    // Runs the whole check again, so the result also shows that "shared" from the first round is
    // not left over.
    CheckAgainst(local, unchanged, true);
    std::tie(size, list) = AssetBundleManager::QueryAssetsToUpdate("BK");
    EXPECT_EQ(size, 0);
    EXPECT_TRUE(list.empty()) << "only another book's bundle changed";
}

TEST_F(DownloadQueryTest, SizesAreReadWithAPointWhateverTheLocaleAndUnreadableOnesCountZero) {
    // Not finite or below zero is no size a download can have.
    struct Case {
        std::string text;
        float size;
        bool warned;
    };
    // A text counts as a whole or not at all: "1,5" is not read as 1, nor "3 MB" as 3. Both "0"
    // and an unreadable text give zero, and the warning is what tells them apart.
    for (const Case& c : std::vector<Case>{{"12.5", 12.5f, false}, {"0", 0, false}, {"1,5", 0, true}, {"", 0, true},
                                           {"3 MB", 0, true}, {"inf", 0, true}, {"-inf", 0, true},
                                           {"nan", 0, true}, {"-2.5", 0, true}}) {
        // Each case uses the same entry name, so a warning left from the case before would be
        // taken for this one's.
        test.log().Clear();
        AssetBundleData entry;
        entry.name = "page9";
        entry.size = c.text;
        EXPECT_FLOAT_EQ(AssetBundleManager::SizeOf(entry), c.size) << c.text;
        EXPECT_EQ(test.log().Contains(engine::LogLevel::Warning, "page9"), c.warned) << c.text;
    }
}

}  // namespace
