/*
 * Loads and unloads scenes from bundles and from the resources folder, and checks which scenes are
 * open and what they hold at given frames. A load is an operation that runs over frames: a test
 * either awaits it, co_awaits it in a frame task, or steps frames by hand to look at the state in
 * between. The fixture puts a Host object into the world first, so that additive loads, replacing
 * loads and failed loads can be told apart by what becomes of the scenes already open. Failures
 * are reported through a null scene and a log message, not through exceptions.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "BundleFixture.h"
#include "platform/engine/FrameTask.h"
#include "platform/engine/Resources.h"
#include "platform/engine/assets/AssetSystem.h"
#include "platform/engine/assets/SceneManager.h"
#include "platform/engine/render/RenderSystem.h"
#include "platform/engine/render/Texture2D.h"

using namespace engine;

namespace {

/// Loads scenes one after the other from a frame task, noting each one's roots.
struct Loader : Behaviour {
    std::vector<std::string> seen;
    // The names are taken by value so that the coroutine keeps its own copy; a reference to the
    // caller's temporary list would dangle after the first co_await.
    FrameTask LoadAll(std::vector<std::string> names) {
        for (const std::string& name : names) {
            SceneLoadOperation load = SceneManager::LoadSceneAsync(name, LoadSceneMode::Additive);
            co_await load;
            // Every open scene is noted after each load, not just the new one, and "|" closes the
            // round. This shows whether the earlier scenes stayed open.
            for (Scene* scene : World::Current().Scenes())
                for (SceneObject* root : scene->GetRootObjects()) seen.push_back(scene->name() + "/" + root->name);
            seen.push_back("|");
        }
    }
};

/// A component that shows a picture asset.
struct Poster : Behaviour {
    // Describing the field makes it settable from a scene document, where it appears as "picture".
    std::shared_ptr<Texture2D> picture;
    static void Describe(TypeBuilder<Poster>& t) { PAGELUME_FIELDS(t, picture); }
};

class SceneLoadTest : public BundleFixture {
protected:
    // Gives the world a root object before any load, which the tests use to carry components and
    // to recognise the scene that was open first.
    SceneLoadTest() { CreateObject("Host"); }
    std::vector<std::string> OpenSceneNames() const {
        std::vector<std::string> names;
        for (Scene* scene : World::Current().Scenes()) names.push_back(scene->name());
        return names;
    }
};

TEST_F(SceneLoadTest, TwoScenesOfABundleLoadAdditivelyOneAfterTheOtherWithAssetsOfItsDependency) {
    AssetBundleWriter shared("shared");
    shared.AddAsset({"chime", "TestSound", "chime.wav"}, "ding");
    // The returned handle is not kept, yet the bundle stays loaded, as the lookup at the end of
    // this test shows. It is opened before the page scenes load because the "chime" that Page1
    // asks for is not in their own bundle.
    ASSERT_TRUE(Open(Write(shared, "shared")));
    AssetBundleWriter pages("pages");
    pages.AddScene("scenes/Page1.json", SpeakerScene("One", "chime"));
    pages.AddScene("scenes/Page2.json", SpeakerScene("Two"));
    auto bundle = Open(Write(pages, "pages"));
    ASSERT_TRUE(bundle);

    // Host is the only root at this point, so at(0) finds it. The loader lives in the first scene,
    // which additive loads leave in place.
    auto* loader = World::Current().activeScene().GetRootObjects().at(0)->AddComponent<Loader>();
    loader->StartTask(loader->LoadAll({"Page1", "Page2"}));
    // Three frames must be enough for both loads, one after the other.
    test.RunFrames(3);
    const std::string first = World::Current().Scenes().front()->name();
    // The first round lists Host and Page1. The second lists them again with Page2 added, so Page2
    // was not yet there when the first load finished.
    EXPECT_EQ(loader->seen, (std::vector<std::string>{first + "/Host", "Page1/One", "|", first + "/Host", "Page1/One", "Page2/Two", "|"}));
    auto clip = SceneManager::GetSceneByName("Page1")->GetRootObjects().at(0)->GetComponent<Speaker>()->clip;
    ASSERT_TRUE(clip) << "the scene's asset came from the loaded dependency";
    // Comparing pointers shows that the scene uses the bundle's own asset and not a second copy.
    EXPECT_EQ(clip, AssetBundle::GetAllLoadedAssetBundles().front()->LoadAsset("chime"));
}

TEST_F(SceneLoadTest, ASingleLoadReplacesTheOpenScenes) {
    Open(WriteSoundBundle("solo", "x"));
    SceneLoadOperation load = SceneManager::LoadSceneAsync("soloScene", LoadSceneMode::Single);
    Await(load);
    // The open scenes are listed one frame after the load is done, by which time the old ones must
    // be gone.
    test.RunFrames(1);
    EXPECT_EQ(OpenSceneNames(), (std::vector<std::string>{"soloScene"}));
    // The addresses are compared, so the new scene itself must have become the active one.
    EXPECT_EQ(&World::Current().activeScene(), load.scene());
}

TEST_F(SceneLoadTest, UnloadingASceneDestroysItsObjectsAndFinishesTheNextFrame) {
    Open(WriteSoundBundle("exp", "x"));
    SceneLoadOperation load = SceneManager::LoadSceneAsync("expScene", LoadSceneMode::Additive);
    Await(load);
    // The Ref turns false once its object is destroyed, so it can be tested after the unload, when
    // a plain pointer would dangle.
    Ref<SceneObject> root(load.scene()->GetRootObjects().at(0));
    AsyncOperation unload = SceneManager::UnloadSceneAsync("expScene");
    // The unload is split in two: the name stops being found at once, while the objects and the
    // operation finish with the next frame.
    EXPECT_FALSE(unload.IsDone());
    EXPECT_EQ(SceneManager::GetSceneByName("expScene"), nullptr) << "no longer found once unloading";
    test.RunFrames(1);
    EXPECT_TRUE(unload.IsDone());
    EXPECT_FALSE(root);
    // The load operation outlives its scene and gives null from then on.
    EXPECT_EQ(load.scene(), nullptr);

    test.log().Clear();
    // Unloading a name that is not open returns an operation that is already done, so awaiting it
    // cannot hang, and leaves a warning.
    EXPECT_TRUE(SceneManager::UnloadSceneAsync("expScene").IsDone());
    EXPECT_TRUE(test.log().Contains(LogLevel::Warning, "no open scene has that name"));
}

TEST_F(SceneLoadTest, AMissingSceneOrABrokenDocumentLoadsNothingAndLeavesTheOpenScenes) {
    AssetBundleWriter writer("broken");
    writer.AddScene("scenes/Unknown.json", R"({ "objects": [ { "name": "X", "components": [ { "type": "NoSuchType" } ] } ] })");
    writer.AddScene("scenes/Garbled.json", "{ not json");
    Open(Write(writer, "broken"));
    const std::vector<std::string> before = OpenSceneNames();
    // Three ways to fail: no such scene, a document naming an unregistered component type, and a
    // document that does not parse.
    for (const std::string name : {"Nowhere", "Unknown", "Garbled"}) {
        SCOPED_TRACE(name);
        test.log().Clear();
        // Single is the telling mode here, since it would close the open scenes on success. They
        // may be given up only when the new scene can really take their place.
        SceneLoadOperation load = SceneManager::LoadSceneAsync(name, LoadSceneMode::Single);
        Await(load);
        test.RunFrames(1);
        EXPECT_EQ(load.scene(), nullptr);
        EXPECT_TRUE(test.log().Contains(LogLevel::Error, "scene '" + name + "'"));
        EXPECT_EQ(OpenSceneNames(), before);
    }
}

TEST_F(SceneLoadTest, UnloadingTheBundleDuringALoadLoadsNothing) {
    auto bundle = Open(WriteSoundBundle("gone", "x"));
    SceneLoadOperation load = SceneManager::LoadSceneAsync("goneScene", LoadSceneMode::Additive);
    // No frame runs between starting the load and this call, so the bundle goes away while the
    // load is still pending. The load must still finish, with a null scene, or Await would not
    // return.
    bundle->Unload(true);
    Await(load);
    EXPECT_EQ(load.scene(), nullptr);
    EXPECT_TRUE(test.log().Contains(LogLevel::Error, "scene 'goneScene' was not loaded from asset bundle 'gone'"));
}

TEST_F(SceneLoadTest, BuiltInScenesLoadFromTheResources) {
    const std::string saved = Resources::folder();
    Resources::SetFolder(test.dataPath().string());
    std::filesystem::create_directories(File("scenes"));
    std::filesystem::create_directories(File("sounds"));
    std::ofstream(File("sounds/beep.wav")) << "beep";
    std::ofstream(File("scenes/Menu.json")) << SpeakerScene("Menu", "sounds/beep");
    // No bundle is opened in this test; "Menu" is found as scenes/Menu.json in the resources
    // folder.
    SceneLoadOperation load = SceneManager::LoadSceneAsync("Menu", LoadSceneMode::Additive);
    Await(load);
    // The folder is restored before the first ASSERT, because a failing ASSERT leaves the test at
    // once and would pass the changed folder on to later tests.
    Resources::SetFolder(saved);
    ASSERT_TRUE(load.scene());
    auto clip = load.scene()->GetRootObjects().at(0)->GetComponent<Speaker>()->clip;
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->bytes().size(), 4u);
}

// The pictures a scene names are decoded with its document on the worker and go
// to the GPU a bounded amount per frame (here one 16 MB picture a frame); the
// scene's objects then appear together, showing those very pictures.
TEST_F(SceneLoadTest, ASceneAppearsWholeOnceItsPicturesAreDecodedAndUploadedAFewAFrame) {
    std::string error;
    // Uploads need a working graphics device, so the test is skipped on machines where offscreen
    // rendering cannot start.
    if (!test.world().System<RenderSystem>().StartOffscreen({64, 64}, &error)) GTEST_SKIP() << error;
    TypeRegistry::Global().Register<Poster>("SceneLoadTestPoster");
    const Texture2D full(2048, 2048, Color::Red());
    // One picture takes 2048 * 2048 * 4 = 16777216 bytes, exactly the budget of a frame. The frame
    // counts below depend on this, so a changed budget stops the build here instead of failing
    // them puzzlingly.
    static_assert(AssetSystem::kUploadBytesPerFrame == 2048 * 2048 * 4);
    const std::vector<std::uint8_t> png = full.EncodeToPNG();
    AssetBundleWriter writer("posters");
    std::string objects;
    for (const std::string name : {"left", "right"}) {
        writer.AddAsset({name, "Texture", "pictures/" + name + ".png"}, std::string(png.begin(), png.end()));
        // Puts together one object per picture, named like its asset, with a comma before all but
        // the first. The shared name lets the last loop find the matching asset through
        // root->name.
        objects += std::string(objects.empty() ? "" : ",") + R"({"name": ")" + name +
                   R"(", "components": [{"type": "SceneLoadTestPoster", "fields": {"picture": {"asset": ")" + name +
                   R"(", "type": "Texture"}}}]})";
    }
    writer.AddScene("scenes/Posters.json", R"({"objects": [)" + objects + "]}");
    auto bundle = Open(Write(writer, "posters"));
    ASSERT_TRUE(bundle);

    SceneLoadOperation load = SceneManager::LoadSceneAsync("Posters", LoadSceneMode::Additive);
    // Two pictures of one frame's budget each need two frames. After the first, the scene must not
    // be visible at all, not even in part.
    test.RunFrames(1);
    EXPECT_FALSE(load.IsDone()) << "one picture went up this frame, the other goes next frame";
    EXPECT_EQ(SceneManager::GetSceneByName("Posters"), nullptr);
    test.RunFrames(1);
    ASSERT_TRUE(load.IsDone());
    ASSERT_TRUE(load.scene());
    const auto roots = load.scene()->GetRootObjects();
    ASSERT_EQ(roots.size(), 2u);
    for (SceneObject* root : roots) {
        SCOPED_TRACE(root->name);
        const auto& picture = root->GetComponent<Poster>()->picture;
        ASSERT_TRUE(picture);
        EXPECT_EQ(picture, bundle->LoadAsset(root->name, "Texture")) << "the decoded picture is the bundle's asset";
        EXPECT_EQ(picture->width(), 2048);
    }
}

}  // namespace
