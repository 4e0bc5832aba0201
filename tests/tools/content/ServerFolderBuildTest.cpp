/*
 * Runs the whole build on the fixture's source tree and checks the server folder it leaves on
 * disk. The first tests compare a good build with its sources and open the bundles through the
 * engine; the later ones cover faulty sources, a foreign output folder and a rebuild. What they
 * share is the out/ folder: a build either replaces it whole or, on a fault, leaves it as it was.
 * Most checks read the manifest back from the first platform folder instead of trusting the
 * build's return value.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <regex>

#include "content/ContentHashes.h"
#include "tools/content/ContentTreeFixture.h"
#include "content/FileFacts.h"
#include "core/records/PagelumeTrackableList.h"
#include "core/records/PagelumeUpdateRootObject.h"
#include "core/records/PublicationListData.h"
#include "platform/engine/JsonRecord.h"
#include "platform/engine/assets/AssetBundle.h"
#include "platform/tracking/DataSet.h"

using namespace tools;
namespace fs = std::filesystem;

namespace {

class ServerFolderBuildTest : public ContentTreeFixture {
protected:
    // Reads the manifest afresh on each call, so a copy taken before a rebuild can be compared
    // with one taken after. A fatal assertion cannot be used in a method that returns a value, so
    // a parse failure is recorded and an empty manifest returned.
    PagelumeUpdateRootObject Manifest() const {
        auto manifest = engine::ReadRecord<PagelumeUpdateRootObject>(Read("out/android-1-2-0/Manifest.json"));
        EXPECT_TRUE(manifest.ok()) << manifest.error();
        return manifest.ok() ? manifest.value() : PagelumeUpdateRootObject{};
    }
    // The reference points into the manifest passed in, which must outlive it; keep the manifest
    // in a variable rather than passing a temporary and holding on to the result. An unknown name
    // throws, which ends the test as failed instead of comparing against a made-up entry.
    const AssetBundleData& Entry(const PagelumeUpdateRootObject& manifest, const std::string& name) const {
        for (const auto& entry : manifest.assetbundles)
            if (entry.name == name) return entry;
        throw std::runtime_error("no entry " + name);
    }
};

// Matches a fragment anywhere in a line, so the expected texts can leave out the paths and
// prefixes around them.
bool Mentions(const std::vector<std::string>& lines, const std::string& fragment) {
    for (const auto& line : lines)
        if (line.find(fragment) != std::string::npos) return true;
    return false;
}

TEST_F(ServerFolderBuildTest, MakesTheManifestCatalogueBundlesDatasetsCoversAndTargetTable) {
    const BuildOutcome outcome = Build();
    ASSERT_TRUE(outcome.ok()) << outcome.faults.front();
    EXPECT_TRUE(Mentions(outcome.warnings, "no book uses the shared bundle 'extra'"));
    EXPECT_TRUE(Mentions(outcome.warnings, "books/math: no cover.png"));

    // Both folders named in content.json must be complete on their own: 11 files each, 22 checks.
    // The unused bundle "extra" is built as well, although it earns a warning.
    for (const char* folder : {"android-1-2-0", "android-dev-1-2-0"})
        for (const char* file : {"Manifest.json", "bookList.json", "common", "extra", "sci-p1", "sci-p2", "math-p1", "sci.xml",
                                 "sci.dat", "math.xml", "math.dat"})
            EXPECT_TRUE(fs::is_regular_file(out() / folder / file)) << folder << "/" << file;
    EXPECT_TRUE(fs::is_regular_file(out() / "coverphotos/sci.png"));
    EXPECT_FALSE(fs::exists(out() / "coverphotos/math.png"));
    tracking::DataSet dataset;
    ASSERT_TRUE(dataset.Load((out() / "android-1-2-0/sci.xml").string(), tracking::StorageType::Absolute))
        << dataset.LastError();
    // Targets keep the order of the pages in book.json, so index 1 is the second page.
    ASSERT_EQ(dataset.Targets().size(), 2u);
    EXPECT_EQ(dataset.Targets()[1].name, "sci_p2");
    EXPECT_FLOAT_EQ(dataset.Targets()[1].width, 0.2f);

    const PagelumeUpdateRootObject manifest = Manifest();
    std::vector<std::string> names;
    for (const auto& entry : manifest.assetbundles) names.push_back(entry.name);
    // Shared bundles come first, then the experiences in the order of the books in content.json
    // and of their pages; an experience's bundle is named after its book and its folder, as in
    // "sci-p1".
    EXPECT_EQ(names, (std::vector<std::string>{"common", "extra", "sci-p1", "sci-p2", "math-p1"}));
    using Names = std::vector<std::string>;
    EXPECT_EQ(Entry(manifest, "common").dependees, (Names{"sci", "math"})) << "a shared bundle belongs to every book using it";
    EXPECT_EQ(Entry(manifest, "sci-p1").dependencies, (Names{"common"})) << "the Bell template and the chime";
    EXPECT_EQ(Entry(manifest, "sci-p1").dependees, (Names{"sci"}));
    EXPECT_TRUE(Entry(manifest, "sci-p2").dependencies.empty()) << "its own voice";
    EXPECT_EQ(Entry(manifest, "math-p1").dependencies, (Names{"common"}));
    for (const auto& entry : manifest.assetbundles) {
        SCOPED_TRACE(entry.name);
        EXPECT_EQ(entry.file, entry.name);
        // Hash and size are worked out again from the file on disk, so an entry has to describe
        // the bytes a client would download.
        EXPECT_EQ(entry.hash, Sha256OfFile(platform() / entry.file).value());
        EXPECT_EQ(entry.size, MegabytesText(fs::file_size(platform() / entry.file)));
    }
    EXPECT_EQ(manifest.count, 5);
    EXPECT_EQ(manifest.appVersion, "1.2.0");
    EXPECT_EQ(manifest.bundleVersionCode, "7");
    // The list hash is recomputed from the entries as read back, which also shows that writing and
    // reading the manifest loses nothing the hash covers.
    EXPECT_EQ(manifest.assetBundleListHash, BundleListHash(manifest.assetbundles));

    auto catalogue = engine::ReadRecord<PublicationListData>(Read("out/android-1-2-0/bookList.json"));
    ASSERT_TRUE(catalogue.ok());
    ASSERT_EQ(catalogue.value().publicationList.size(), 2u);
    EXPECT_EQ(catalogue.value().publicationList[0].id, "sci") << "in content.json's order";
    EXPECT_EQ(catalogue.value().publicationList[0].name, "Science 4");
    EXPECT_EQ(catalogue.value().publicationList[1].description, "Counting");
    // The time differs from run to run, so only its shape is checked: the hour may have one digit,
    // as in "9:05 AM", while the minutes must have two.
    EXPECT_TRUE(std::regex_match(catalogue.value().dateCreated, std::regex(R"(\d\d/\d\d/\d{4} \d{1,2}:\d\d [AP]M)")));

    auto table = engine::ReadRecord<PagelumeTrackableList>(Read("out/PagelumeTrackableList.json"));
    ASSERT_TRUE(table.ok());
    ASSERT_EQ(table.value().list.size(), 3u);
    // The table holds target names in upper case, while the dataset keeps them as written
    // ("sci_p2"). Index 1 is the second page of "sci"; index 2 is the first page of "math", as the
    // table runs through the books in order.
    EXPECT_EQ(table.value().list[1].trackableName, "SCI_P2");
    EXPECT_EQ(table.value().list[1].assetBundleName, "sci-p2");
    EXPECT_EQ(table.value().list[1].experiencetitle, "Clouds");
    EXPECT_EQ(table.value().list[1].expSizeMultiplier, 1.5f);
    EXPECT_EQ(table.value().list[2].trackableName, "MATH_P1");
}

TEST_F(ServerFolderBuildTest, ABundleItBuiltOpensAsynchronouslyAndListsItsScenesAndAssets) {
    // Added before the build, because the bundle takes in the experience's folders as they stand
    // at that moment.
    WriteSource("books/sci/experiences/p1/fonts/Title.ttf", "font bytes");
    WriteSource("books/sci/experiences/p1/fonts/LICENSE.txt", "the font's licence, carried along");
    ASSERT_TRUE(Build().ok());
    auto experience = engine::AssetBundle::LoadFromFileAsync((platform() / "sci-p1").string());
    auto shared = engine::AssetBundle::LoadFromFileAsync((platform() / "common").string());
    // The load must still be under way when the call returns; RunUntil then drives the world until
    // both bundles are in, or gives up at its limit.
    EXPECT_FALSE(experience.IsDone());
    ASSERT_TRUE(test.RunUntil([&] { return experience.IsDone() && shared.IsDone(); }, 5));
    ASSERT_TRUE(experience.assetBundle() && shared.assetBundle());
    EXPECT_EQ(experience.assetBundle()->name(), "sci-p1");
    EXPECT_EQ(experience.assetBundle()->GetAllScenePaths(), (std::vector<std::string>{"scenes/Page1.json", "scenes/Page1b.json"}));
    EXPECT_TRUE(experience.assetBundle()->Contains("Title", "Font")) << "a font file of fonts/ is a Font asset";
    EXPECT_FALSE(experience.assetBundle()->Contains("LICENSE")) << "other files of fonts/ are no assets";
    // Assets are listed by bare name, without folder or extension: sounds/chime.wav becomes
    // "chime".
    EXPECT_EQ(shared.assetBundle()->GetAllAssetNames(), (std::vector<std::string>{"chime", "Bell"}));
    EXPECT_TRUE(shared.assetBundle()->Contains("chime", "AudioClip"));
    EXPECT_TRUE(shared.assetBundle()->Contains("Bell", "Template"));
}

TEST_F(ServerFolderBuildTest, AFaultInTheSourceWritesNothing) {
    // A good build comes first so that there is a server folder to protect; its manifest text is
    // the yardstick for the cases below.
    ASSERT_TRUE(Build().ok());
    const std::string before = Read("out/android-1-2-0/Manifest.json");
    struct Case {
        std::string file, text, expected;
    };
    // Each case puts one faulty file into an otherwise good tree. A reference without a type, such
    // as 'nowhere', can only be reported by name, while the type AudioClip lets the fault for
    // 'gong' say which file in sounds/ was expected. The "widht" case is misspelled on purpose, to
    // show that unknown fields are refused and not skipped.
    const std::vector<Case> cases = {
        {"books/sci/experiences/p2/scenes/Page2.json",
         R"({ "objects": [ { "name": "C", "components": [ { "type": "PrefabUnloader" }, { "type": "S", "fields": { "c": { "asset": "nowhere" } } } ] } ] })",
         "the asset 'nowhere' is in no shared bundle"},
        {"books/sci/experiences/p2/scenes/Page2.json",
         R"({ "objects": [ { "name": "C", "components": [ { "type": "PrefabUnloader" }, { "type": "S", "fields": { "c": { "asset": "gong", "type": "AudioClip" } } } ] } ] })",
         "the asset 'gong' (AudioClip) names the file " + (source() / "books/sci/experiences/p2/sounds/gong.*").string() +
             ", which does not exist (nor in any shared bundle's sounds/ folder)"},
        {"books/sci/experiences/p2/scenes/Page2.json", R"({ "objects": [ { "name": "C" } ] })", "carrying PrefabUnloader"},
        {"shared/extra/sounds/chime.wav", "RIFF", "is in more than one shared bundle"},
        {"books/math/book.json", R"({ "name": "M", "pages": [ { "target": "SCI_P1", "image": "pages/p1.png", "width": 1, "experience": "p1" } ] })",
         "the target name is used by book 'sci' too"},
        {"books/math/book.json", R"({ "name": "M", "pages": [ { "target": "m", "image": "../../sci/cover.png", "width": 1, "experience": "p1" } ] })",
         "is not a PNG or JPEG picture in the book folder"},
        {"books/math/book.json", R"({ "name": "M", "pages": [ { "target": "m", "image": "pages/p9.png", "width": 1, "experience": "p1" } ] })",
         "the picture " + (source() / "books/math/pages/p9.png").string() + " does not exist"},
        {"books/math/book.json", R"({ "name": "M", "pages": [ { "target": "m", "image": "pages/p1.png", "widht": 1, "experience": "p1" } ] })",
         "no such field"},
        {"books/math/book.json", R"({ "name": "M", "pages": [ { "target": "m", "image": "pages/p1.png", "width": 1, "experience": "p9" } ] })",
         "no experience folder \"p9\""},
        {"content.json", R"({ "platformFolders": ["../up"], "manifestName": "Manifest.json" })", "cannot be a server folder"},
        {"books/math/book.json", "{ not json", "not valid JSON"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        // The second chime.wav is a new file, while the other cases overwrite an existing one.
        // Remembering which it was allows the right undo below: writing back or removing. Without
        // it one case's fault would still be there in the next.
        const bool existed = fs::exists(source() / c.file);
        const std::string original = existed ? Read("source/" + c.file) : "";
        WriteSource(c.file, c.text);
        const BuildOutcome outcome = Build();
        EXPECT_FALSE(outcome.ok());
        EXPECT_TRUE(Mentions(outcome.faults, c.expected)) << (outcome.faults.empty() ? "" : outcome.faults.front());
        EXPECT_EQ(Read("out/android-1-2-0/Manifest.json"), before) << "the server folder stays as it was";
        if (existed) WriteSource(c.file, original);
        else fs::remove(source() / c.file);
    }
    // Guards the loop itself: if a case had not been undone, this build would fail.
    EXPECT_TRUE(Build().ok()) << "the tree is whole again";
    // Names from the command line replace those of content.json but pass the same check, and the
    // fault says where the bad name came from.
    const BuildOutcome overridden = BuildServerFolder({source(), out(), {"../up"}, ""});
    EXPECT_TRUE(Mentions(overridden.faults, "the command line: \"../up\" cannot be a server folder"));
}

// The out/ folder exists here before any build and holds a file of someone else's. The build must
// refuse it, since replacing the folder whole would delete that file.
TEST_F(ServerFolderBuildTest, AFolderItDidNotMakeIsNeverReplaced) {
    fs::create_directories(out());
    std::ofstream(out() / "notes.txt") << "mine";
    const BuildOutcome outcome = Build();
    EXPECT_FALSE(outcome.ok());
    EXPECT_TRUE(Mentions(outcome.faults, "not a server folder made by this tool"));
    EXPECT_EQ(Read("out/notes.txt"), "mine");
}

TEST_F(ServerFolderBuildTest, ARebuildReplacesTheFolderWholeAndKeepsTheHashOfWhatDidNotChange) {
    ASSERT_TRUE(Build().ok());
    const PagelumeUpdateRootObject first = Manifest();
    // A file no build would write. It must be gone afterwards, which shows that the folder is
    // swapped and not written over file by file.
    std::ofstream(platform() / "stale.bundle") << "old";
    WriteSource("books/sci/experiences/p2/sounds/voice.wav", "RIFF a new voice");
    ASSERT_TRUE(Build().ok());
    const PagelumeUpdateRootObject second = Manifest();
    EXPECT_FALSE(fs::exists(platform() / "stale.bundle"));
    // The sources of sci-p1 did not change, so its bundle must come out byte for byte the same;
    // anything that varies between builds, such as a time stamp inside the bundle, would break
    // this. The new voice belongs to sci-p2 alone, and its changed hash changes the list hash in
    // turn.
    EXPECT_EQ(Entry(second, "sci-p1").hash, Entry(first, "sci-p1").hash);
    EXPECT_NE(Entry(second, "sci-p2").hash, Entry(first, "sci-p2").hash);
    EXPECT_NE(second.assetBundleListHash, first.assetBundleListHash);
    // The build may use working folders beside out/ while it runs, but none may remain: only the
    // source and the result are left.
    for (const auto& entry : fs::directory_iterator(test.dataPath()))
        EXPECT_TRUE(entry.path().filename() == "out" || entry.path().filename() == "source") << entry.path() << " left behind";
}

}  // namespace
