// Deleting a book's files while other books on the device keep what they need.
#include <gtest/gtest.h>

#include <filesystem>

#include "content/AssetBundleManager.h"
#include "core/GameManager.h"
#include "support/ContentCheckFixture.h"

namespace {

// The tests write the local manifest under this name and give the same name to the manager, so the
// two must agree.
constexpr const char* kManifestName = "PagelumeUpdate.json";

// The last two arguments are pasted into the JSON arrays as they stand: callers pass quoted names
// with commas between them, and an empty string gives an empty array.
std::string Entry(const std::string& name, const std::string& dependees, const std::string& dependencies) {
    return R"({"file": ")" + name + R"(", "hash": "1", "name": ")" + name + R"(", "size": "1", "dependees": [)" +
           dependees + R"(], "dependencies": [)" + dependencies + "]}";
}

class DeleteAssetBundlesTest : public ContentCheckFixture {
protected:
    std::filesystem::path Asset(const std::string& file) const { return test.dataPath() / "assetbundle" / file; }
    std::filesystem::path DataSet(const std::string& file) const { return test.dataPath() / "Vuforia" / file; }
};

TEST_F(DeleteAssetBundlesTest, ABooksFilesGoUnlessAnotherBookOnTheDeviceNeedsThem) {
    struct Case {
        std::string what;
        bool yOnDevice;
        std::vector<std::string> kept, deleted;
    };
    // p1: X only; p2 and p3: X and Y; "s" is a dependency of X's p1 and of Y's y1.
    const std::string manifest = R"({"assetBundleListHash": "L", "assetbundles": [)" +
                                 Entry("p1", R"("X")", R"("s", "x-only")") + "," + Entry("p2", R"("X", "Y")", "") + "," +
                                 Entry("p3", R"("X", "Z")", "") + "," + Entry("y1", R"("Y")", R"("s")") + "]}";
    // With Y on the device, p2 stays because Y is among its dependees, and "s" stays because y1
    // depends on it. Without Y both go, although the manifest still names Y. p3 goes in both
    // rounds, since its other book, Z, is never on the device. y1 is not a file of X, so it stays
    // even when Y is absent.
    const std::vector<Case> cases = {
        {"Y on the device", true, {"p2", "s", "y1"}, {"p1", "p3", "x-only"}},
        {"Y not on the device", false, {"y1"}, {"p1", "p2", "p3", "s", "x-only"}},
    };
    AssetBundleManager manager(kManifestName, "http://127.0.0.1:9/", AssetBundleLoadingMode::DevMode);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each round writes the files anew. Otherwise the second would find p1 already gone and
        // prove nothing about it.
        WriteFile(Asset(kManifestName), manifest);
        // A partial download and its validator must share the fate of their bundle, so each name
        // gets all three files.
        for (const std::string file : {"p1", "p2", "p3", "s", "x-only", "y1"}) {
            WriteFile(Asset(file), file);
            WriteFile(Asset(file + ".part"), "an update cut short");
            WriteFile(Asset(file + ".part.validator"), "\"v\"");
        }
        for (const char* file : {"X.xml", "X.dat", "Y.xml", "Y.dat"}) WriteFile(DataSet(file), file);
        WriteFile(test.dataPath() / "coverphotos" / "X.png", "cover");
        // The dictionary is static and keeps its books between rounds and tests. X itself is
        // listed while it is being deleted and must not count as another book that needs its
        // files.
        GameManager::localPubDict.clear();
        for (const char* book : {"*SAMPLES", "X"}) GameManager::localPubDict.TryAdd(book, PublicationInfo{});
        if (c.yOnDevice) GameManager::localPubDict.TryAdd("Y", PublicationInfo{});

        ASSERT_TRUE(RunUntilDone(Start(AssetBundleManager::DeleteAssetBundles("X"))));
        for (const std::string& file : c.kept) {
            EXPECT_TRUE(std::filesystem::exists(Asset(file))) << file;
            EXPECT_TRUE(std::filesystem::exists(Asset(file + ".part"))) << file;
        }
        for (const std::string& file : c.deleted)
            for (const std::string& left : {file, file + ".part", file + ".part.validator"})
                EXPECT_FALSE(std::filesystem::exists(Asset(left))) << left;
        EXPECT_FALSE(std::filesystem::exists(DataSet("X.xml")));
        EXPECT_FALSE(std::filesystem::exists(DataSet("X.dat")));
        EXPECT_TRUE(std::filesystem::exists(DataSet("Y.dat"))) << "another book's dataset stays";
        EXPECT_EQ(ReadFile(Asset(kManifestName)), manifest) << "the manifest is not changed";
        EXPECT_TRUE(std::filesystem::exists(test.dataPath() / "coverphotos" / "X.png")) << "the cover stays";
    }
}

TEST_F(DeleteAssetBundlesTest, NamesThatAreNotAFileNameInTheFolderAreNeverDeleted) {
    WriteFile(test.dataPath() / "outside", "keep");
    // Seen from the assetbundle folder, "../outside" is exactly the file written above, and an
    // empty name would be the folder itself.
    WriteFile(Asset(kManifestName), R"({"assetbundles": [)" + Entry("../../outside", R"("X")", R"("../outside", "")") +
                                        "]}");
    // With no book on the device, no other book can hold on to these names, so it is the check of
    // the name that has to keep the file.
    GameManager::localPubDict.clear();
    AssetBundleManager manager(kManifestName, "http://127.0.0.1:9/", AssetBundleLoadingMode::DevMode);
    ASSERT_TRUE(RunUntilDone(Start(AssetBundleManager::DeleteAssetBundles("X"))));
    // The book id can carry a path as well; the task must still run to its end.
    ASSERT_TRUE(RunUntilDone(Start(AssetBundleManager::DeleteAssetBundles("../outside"))));
    EXPECT_EQ(ReadFile(test.dataPath() / "outside"), "keep");
}

}  // namespace
