/*
 * Writes asset bundles to disk, opens them asynchronously and checks how their scenes and assets
 * are found, shared, refused and unloaded. BundleFixture does the writing and the waiting, and the
 * tests then use AssetBundle, SceneManager and Instantiate on the result. The list of loaded
 * bundles is shared state: lookups walk it in the order of opening, and a name in it cannot be
 * opened again until its bundle is unloaded. Loaders and component types have to be registered
 * before an asset or scene that uses them is loaded.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "BundleFixture.h"
#include "platform/engine/FrameTask.h"
#include "platform/engine/Template.h"
#include "platform/engine/Time.h"
#include "platform/engine/assets/AssetLoaders.h"
#include "platform/engine/assets/BundleIndex.h"
#include "platform/engine/assets/JsonAsset.h"
#include "platform/engine/assets/SceneManager.h"
#include "platform/engine/assets/SettingsAsset.h"

using namespace engine;

namespace {

/// Opens a bundle from a frame task and notes the frame it resumed on.
struct Opener : Behaviour {
    // -1 means the task has not resumed yet; frame counts read later replace it.
    long long resumedAt = -1;
    std::shared_ptr<AssetBundle> bundle;
    // The path is taken by value, so the coroutine keeps its own copy across the wait and does not
    // depend on the caller's string.
    FrameTask OpenTask(std::string path) {
        AssetBundleCreateRequest request = AssetBundle::LoadFromFileAsync(path);
        co_await request;
        resumedAt = Time::frameCount();
        bundle = request.assetBundle();
    }
};

class BundleTest : public BundleFixture {};

TEST_F(BundleTest, OpensOnTheWorkerAndListsItsScenesAndAssets) {
    AssetBundleWriter writer("pages");
    // This scene refers to "chime" before the asset is added; the writer takes scenes and assets
    // in either order.
    writer.AddScene("scenes/Page1.json", SpeakerScene("One", "chime"));
    writer.AddScene("scenes/Page2.json", SpeakerScene("Two"));
    writer.AddAsset({"chime", "TestSound", "sounds/chime.wav"}, "RIFF-bytes");
    writer.AddAsset({"Label", "Template", "templates/Label.json"}, SpeakerScene("Label", "chime"));
    writer.AddAsset({"Bounce", "TestCurve", "anim/Bounce.json"}, R"({ "frames": [0, 1, 0] })");
    const std::string path = Write(writer, "pages.bundle");

    auto* opener = CreateObject("Opener").AddComponent<Opener>();
    opener->StartTask(opener->OpenTask(path));
    const long long startedAt = Time::frameCount();
    // Although the file is opened on a worker, one frame is enough: the result is ready for the
    // task when that frame begins.
    test.RunFrames(1);
    ASSERT_TRUE(opener->bundle);
    EXPECT_EQ(opener->resumedAt, startedAt + 1) << "handed over at the start of the next frame";

    AssetBundle& bundle = *opener->bundle;
    EXPECT_EQ(bundle.name(), "pages");
    // Scenes and assets are listed apart, each in the order they were added. A template counts as
    // an asset.
    EXPECT_EQ(bundle.GetAllScenePaths(), (std::vector<std::string>{"scenes/Page1.json", "scenes/Page2.json"}));
    EXPECT_EQ(bundle.GetAllAssetNames(), (std::vector<std::string>{"chime", "Label", "Bounce"}));
    EXPECT_EQ(AssetBundle::GetAllLoadedAssetBundles(), (std::vector<std::shared_ptr<AssetBundle>>{opener->bundle}));

    auto chime = std::dynamic_pointer_cast<EncodedAsset>(bundle.LoadAsset("chime"));
    ASSERT_TRUE(chime) << "a type without a loader comes as its bytes";
    EXPECT_EQ(chime->AssetType(), "TestSound");
    EXPECT_EQ(std::string(chime->bytes().begin(), chime->bytes().end()), "RIFF-bytes");
    // A pointer comparison: the second call, this time with a type, returns the object the first
    // one made.
    EXPECT_EQ(bundle.LoadAsset("chime", "TestSound"), chime) << "loaded once, then shared";
    EXPECT_EQ(bundle.LoadAsset("chime", "Texture"), nullptr) << "found by name and type";
    EXPECT_EQ(bundle.LoadAsset("nothing"), nullptr);

    auto clip = std::dynamic_pointer_cast<JsonAsset>(bundle.LoadAsset("Bounce", "TestCurve"));
    ASSERT_TRUE(clip) << "a JSON document without a loader comes as the document";
    // The parsed document is kept whole, so its three frames can be read by key.
    EXPECT_EQ(clip->document()["frames"].size(), 3u);

    auto label = bundle.LoadAsset<Template>("Label");
    ASSERT_TRUE(label);
    // The template names "chime" as text. The copy's field holds the same pointer as the direct
    // load above, so both go through the bundle's one shared asset.
    SceneObject* copy = Instantiate(*label);
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->GetComponent<Speaker>()->clip, chime) << "a template finds its assets in its bundle";
}

TEST_F(BundleTest, BadFilesOpenAsNothingWithALineAndTheFrameLoopGoesOn) {
    // A long run of one letter can be found again in the raw file, which the damaged copy below
    // relies on.
    const std::string good = ReadFile(WriteSoundBundle("good", std::string(4000, 'a')));
    std::string damaged = good;
    // One byte changes and the size stays the same, so the archive structure is intact. The file
    // must be refused as "damaged", not as "not an archive".
    damaged[damaged.find("aaaa") + 100] = 'b';  // inside the stored sound
    // Stops right before the version number, so that each row adds its own number and the rest of
    // the index.
    const std::string index = R"({ "format": "pagelume-bundle", "version": )";
    struct Case {
        std::string file, expected;
        // Makes the file when its turn comes and returns the path to open. The lambdas refer to
        // locals of this test, which is fine because they run inside it.
        std::function<std::string()> make;
    };
    const std::vector<Case> cases = {
        {"missing.bundle", "no such file", [&] { return File("missing.bundle").string(); }},
        {"garbage.bundle", "not an archive",
         [&] { WriteFile(File("garbage.bundle"), std::string(3000, '\x17')); return File("garbage.bundle").string(); }},
        {"truncated.bundle", "not an archive",
         [&] { WriteFile(File("truncated.bundle"), good.substr(0, good.size() / 2)); return File("truncated.bundle").string(); }},
        {"damaged.bundle", "damaged",
         [&] { WriteFile(File("damaged.bundle"), damaged); return File("damaged.bundle").string(); }},
        {"plain.zip", "not an asset bundle", [&] { return WriteZip("plain.zip", {{"readme.txt", "hello"}}); }},
        {"newer.bundle", "format version 7 is not supported",
         [&] { return WriteZip("newer.bundle", {{"bundle.json", index + R"(7, "name": "newer" })"}}); }},
        {"unsafe.bundle", "unsafe scene path",
         [&] {
             // This path would lead out of the bundle's own folder, so the index is refused for
             // the path alone.
             return WriteZip("unsafe.bundle", {{"bundle.json", index + R"(1, "name": "u", "scenes": ["../x.json"] })"}});
         }},
        {"hollow.bundle", "is missing",
         [&] {
             // The index promises a scene for which the archive has no entry.
             return WriteZip("hollow.bundle", {{"bundle.json", index + R"(1, "name": "h", "scenes": ["scenes/A.json"] })"}});
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        // Cleared for each case, so that the count below sees the lines of this file alone.
        test.log().Clear();
        const std::string path = c.make();
        EXPECT_EQ(Open(path), nullptr);
        // Exactly one error may name the path: a failure is neither silent nor reported twice.
        EXPECT_EQ(test.log().Count(LogLevel::Error, path), 1);
        EXPECT_TRUE(test.log().Contains(LogLevel::Error, c.expected)) << test.log().Lines().back().text;
        const long long frame = Time::frameCount();
        // The frame count must go on by two, which shows that a failed open leaves the loop
        // running.
        test.RunFrames(2);
        EXPECT_EQ(Time::frameCount(), frame + 2);
    }
    EXPECT_TRUE(AssetBundle::GetAllLoadedAssetBundles().empty());
}

TEST_F(BundleTest, ABundleNameLoadedAlreadyOpensAsNothing) {
    auto first = Open(WriteSoundBundle("shared", "x"));
    // The copy has another file name but the same index, so the clash is over the bundle name
    // stored inside, not over the path.
    std::filesystem::copy_file(File("shared"), File("copy"));
    EXPECT_EQ(Open(File("copy").string()), nullptr);
    EXPECT_TRUE(test.log().Contains(LogLevel::Error, "a bundle named 'shared' is loaded already"));
    // Unloading gives the name back even though first still holds the object.
    first->Unload(true);
    EXPECT_NE(Open(File("copy").string()), nullptr) << "once unloaded, the name is free again";
}

TEST_F(BundleTest, LookupsByNameGoThroughTheLoadedBundlesInOpenOrder) {
    auto first = Open(WriteSoundBundle("first", "one"));
    auto second = Open(WriteSoundBundle("second", "two"));
    ASSERT_TRUE(first && second);
    // Both bundles hold a "chime" with different bytes, so the returned text tells which bundle
    // answered. The first match in the list wins, and "none" means that no loaded bundle has it.
    auto findClip = [] {
        for (const auto& bundle : AssetBundle::GetAllLoadedAssetBundles())
            if (auto clip = std::dynamic_pointer_cast<EncodedAsset>(bundle->LoadAsset("chime"))) return std::string(clip->bytes().begin(), clip->bytes().end());
        return std::string("none");
    };
    EXPECT_EQ(findClip(), "one");
    first->Unload(true);
    // The first bundle has left the list, so the same lookup falls through to the second.
    EXPECT_EQ(findClip(), "two");
    AssetBundle::UnloadAllAssetBundles(true);
    EXPECT_EQ(findClip(), "none");
    // Holding a pointer to a bundle does not keep it loaded.
    EXPECT_FALSE(second->isLoaded());
}

TEST_F(BundleTest, UnloadingWithItsObjectsDestroysThemAndWithoutKeepsThem) {
    // Both passes use the bundle name "exp", which works because each unloads its bundle before
    // the next opens one.
    for (bool withObjects : {true, false}) {
        SCOPED_TRACE(withObjects ? "with objects" : "without");
        auto bundle = Open(WriteSoundBundle("exp", "sound"));
        ASSERT_TRUE(bundle);
        // The scene is named by its file, "scenes/expScene.json", without folder and extension.
        SceneLoadOperation load = SceneManager::LoadSceneAsync("expScene", LoadSceneMode::Additive);
        Await(load);
        ASSERT_TRUE(load.scene());
        // A Ref turns false when its object is destroyed, so it can be tested after the unload,
        // where a plain pointer could not.
        Ref<Speaker> speaker(load.scene()->GetRootObjects().at(0)->GetComponent<Speaker>());
        // Holds the asset from before the unload, for the comparison with what the surviving
        // speaker still refers to.
        auto label = bundle->LoadAsset("chime");
        bundle->Unload(withObjects);
        // The checks on the speaker and the scene come after a frame, once the objects have been
        // destroyed.
        test.RunFrames(1);
        EXPECT_FALSE(bundle->isLoaded());
        EXPECT_EQ(bundle->LoadAsset("chime"), nullptr) << "an unloaded bundle loads nothing";
        EXPECT_EQ(static_cast<bool>(speaker), !withObjects);
        EXPECT_EQ(SceneManager::GetSceneByName("expScene") != nullptr, !withObjects);
        if (!withObjects) {
            EXPECT_EQ(speaker->clip, label) << "what was loaded stays as it is";
            // In this pass the scene has outlived its bundle, so it is unloaded by its own name.
            SceneManager::UnloadSceneAsync("expScene");
            test.RunFrames(1);
        }
    }
}

TEST_F(BundleTest, TemplatesOfAnUnloadedBundleFindTheirAssetsOnlyWhileItsObjectsStay) {
    for (bool withObjects : {false, true}) {
        SCOPED_TRACE(withObjects ? "with objects" : "without");
        AssetBundleWriter writer("kit");
        writer.AddAsset({"chime", "TestSound", "chime.wav"}, "ding");
        writer.AddAsset({"Bell", "Template", "Bell.json"}, SpeakerScene("Bell", "chime"));
        auto bundle = Open(Write(writer, "kit.bundle"));
        auto bell = bundle->LoadAsset<Template>("Bell");
        bundle->Unload(withObjects);
        // Gives up the test's own pointer, so the template has to find its asset without help from
        // here.
        bundle.reset();
        test.log().Clear();
        // Without its objects unloaded the template still makes a copy. With them it gives null
        // and logs the asset it could not find, instead of a copy with an empty field.
        SceneObject* copy = Instantiate(*bell);
        EXPECT_EQ(copy != nullptr, !withObjects);
        EXPECT_EQ(test.log().Contains(LogLevel::Error, "no asset 'chime'"), withObjects);
    }
}

struct Picture : Asset {
    size_t size = 0;
    std::string_view AssetType() const override { return "TestPicture"; }
};

struct Wobble : Asset {
    // The default differs from the 0.25 in the document, so the check shows that the value was
    // really read.
    float baseSpeed = 1;
    std::vector<int> steps;
    // Forwards to the static function, so the type name is written once and can be had without an
    // object.
    std::string_view AssetType() const override { return StaticAssetType(); }
    static std::string_view StaticAssetType() { return "Wobble"; }
    static void Describe(TypeBuilder<Wobble>& t) { PAGELUME_FIELDS(t, baseSpeed, steps); }
};

struct Wobbler : Behaviour {
    std::shared_ptr<Wobble> data;
    static void Describe(TypeBuilder<Wobbler>& t) { PAGELUME_FIELDS(t, data); }
};

TEST_F(BundleTest, RegisteredLoadersMakeTheirTypesAndSettingsAssetsAreRecords) {
    // A loader gets the file's bytes and a way to read other files, and returns an asset or a
    // fault. The fault text ends up in the log behind the asset's path, as "pics/blank.png: an
    // empty picture".
    AssetLoaders::Global().Register("TestPicture", [](const AssetFile& file) -> Result<std::shared_ptr<Asset>> {
        if (file.bytes.empty()) return Result<std::shared_ptr<Asset>>::Fail("an empty picture");
        auto picture = std::make_shared<Picture>();
        // The sum shows whether the second file was read: 5 bytes of "12345" and 3 of "abc" give
        // 8. A missing file counts as 0 and would leave 5. The name has no folder, so it is looked
        // up beside the asset, in "pics".
        picture->size = file.bytes.size() + file.readFile("pic.meta").value_or(std::vector<std::uint8_t>{}).size();
        return Result<std::shared_ptr<Asset>>::Ok(picture);
    });
    RegisterSettingsAsset<Wobble>(AssetLoaders::Global());
    TypeRegistry::Global().Register<Wobbler>("Wobbler");

    AssetBundleWriter writer("typed");
    writer.AddAsset({"photo", "TestPicture", "pics/photo.png"}, "12345");
    // The temporary stream closes here, so the text is on disk before the writer is given the
    // file.
    std::ofstream(File("pic.meta")) << "abc";
    writer.AddFile("pics/pic.meta", File("pic.meta"));
    writer.AddAsset({"blank", "TestPicture", "pics/blank.png"}, "");
    // "unknown" matches no field of Wobble and does not stop the rest from loading.
    writer.AddAsset({"slow", "Wobble", "settings/slow.json"}, R"({ "baseSpeed": 0.25, "steps": [1, 2], "unknown": 1 })");
    writer.AddScene("scenes/Shaky.json",
                    R"({ "objects": [ { "name": "W", "components": [ { "type": "Wobbler", "fields": { "data": { "asset": "slow", "type": "Wobble" } } } ] } ] })");
    auto bundle = Open(Write(writer, "typed.bundle"));
    ASSERT_TRUE(bundle);

    auto photo = std::dynamic_pointer_cast<Picture>(bundle->LoadAsset("photo", "TestPicture"));
    ASSERT_TRUE(photo);
    EXPECT_EQ(photo->name, "photo");
    EXPECT_EQ(photo->size, 8u) << "the loader read the file beside its own";
    // A fault from a loader gives null for that asset; the bundle stays open and its other assets
    // still load.
    EXPECT_EQ(bundle->LoadAsset("blank"), nullptr);
    EXPECT_TRUE(test.log().Contains(LogLevel::Error, "pics/blank.png: an empty picture"));

    auto slow = bundle->LoadAsset<Wobble>("slow");
    ASSERT_TRUE(slow);
    EXPECT_EQ(slow->baseSpeed, 0.25f);
    EXPECT_EQ(slow->steps, (std::vector<int>{1, 2}));
    SceneLoadOperation load = SceneManager::LoadSceneAsync("Shaky", LoadSceneMode::Additive);
    Await(load);
    ASSERT_TRUE(load.scene());
    // The scene's field and the direct load share one object, so a change to the settings would be
    // seen through both.
    EXPECT_EQ(load.scene()->GetRootObjects().at(0)->GetComponent<Wobbler>()->data, slow);
}

TEST(BundleIndexTest, PathsStayInsideAndScenesAreNamedByTheirFiles) {
    // Refused are the empty path, an absolute one, empty segments, a trailing slash, a backslash,
    // and segments that are "." or "..".
    for (const char* bad : {"", "/abs.json", "a/../b", "..", "./a", "a//b", "a\\b", "a/"}) EXPECT_FALSE(BundleIndex::IsSafePath(bad)) << bad;
    // Two dots inside a name are allowed, since "c..d" as a whole segment is not "..". Spaces are
    // allowed as well.
    for (const char* good : {"a.json", "scenes/Page 1.json", "a/b/c..d"}) EXPECT_TRUE(BundleIndex::IsSafePath(good)) << good;
    EXPECT_EQ(BundleIndex::SceneName("scenes/Page1.json"), "Page1");
    // Just the last extension is cut, so "Page.v2.json" keeps its ".v2"; a name without one stays
    // as it is.
    EXPECT_EQ(BundleIndex::SceneName("Page.v2.json"), "Page.v2");
    EXPECT_EQ(BundleIndex::SceneName("Plain"), "Plain");
}

TEST_F(BundleTest, TheWriterRefusesWhatTheReaderWouldAndGivesTheSameBytesTwice) {
    AssetBundleWriter twice("twice");
    twice.AddAsset({"a", "TestSound", "a.wav"}, "1");
    // The file paths differ, so the name and type shared by both assets are what makes the writer
    // refuse.
    twice.AddAsset({"a", "TestSound", "b.wav"}, "2");
    EXPECT_NE(twice.Write(File("twice")).find("two assets named 'a'"), std::string::npos);
    // The refusal must come without leaving a file behind.
    EXPECT_FALSE(std::filesystem::exists(File("twice")));

    AssetBundleWriter unnamed("");
    EXPECT_NE(unnamed.Write(File("unnamed")), "");

    std::ofstream(File("src.wav")) << "same bytes";
    AssetBundleWriter one("same");
    one.AddAssetFile({"s", "TestSound", "s.wav"}, File("src.wav"));
    ASSERT_EQ(one.Write(File("one")), "");
    // Zip entries carry a modification time. Moving the source 50 hours back would change the
    // bytes if the writer passed that time on.
    std::filesystem::last_write_time(File("src.wav"), std::filesystem::file_time_type::clock::now() - std::chrono::hours(50));
    // The same writer is used a second time, so Write must not use up what was added to it.
    ASSERT_EQ(one.Write(File("two")), "");
    EXPECT_EQ(ReadFile(File("one")), ReadFile(File("two")));
}

}  // namespace
