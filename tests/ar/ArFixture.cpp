/*
 * Sets up a small AR world for each test and provides the helpers that put books, bundles and
 * manifests on disk for it. The constructor registers the component types, swaps in a synthetic
 * camera and loads a scene held as text. A test then installs files first, calls StartScanning,
 * and drives a target through Report. Book and scene state lives in static members and the loaded
 * bundles in a global list, so both ends of the fixture's life reset what would otherwise reach
 * the next test.
 */
#include "ArFixture.h"

#include <gtest/gtest.h>

#include "ar/ArComponents.h"
#include "content/AssetBundleManager.h"
#include "core/CoreComponents.h"
#include "core/GameManager.h"
#include "core/records/PagelumeUpdateRootObject.h"
#include "platform/engine/JsonRecord.h"
#include "platform/engine/SceneDocument.h"
#include "platform/engine/TypeRegistry.h"
#include "platform/engine/World.h"
#include "platform/engine/assets/AssetBundle.h"
#include "platform/engine/assets/AssetBundleWriter.h"
#include "platform/engine/render/Screen.h"
#include "platform/text/TextComponents.h"
#include "platform/tracking/CameraIntrinsics.h"
#include "platform/tracking/DataSetBuilder.h"
#include "platform/tracking/PageGenerator.h"
#include "platform/tracking/SyntheticSource.h"
#include "platform/tracking/scene/TrackableBehaviour.h"
#include "platform/tracking/scene/TrackingComponents.h"
#include "platform/tracking/scene/TrackingSystem.h"
#include "support/TempFolder.h"
#include "ui/BookInfoView.h"
#include "ui/UiTypes.h"

namespace {

// The AR behaviour and the focus controller start disabled, so nothing scans until a test asks for
// it. The refs wire the GameManager to the session and to the cell template. That template sits
// under an inactive parent, and its object name has to equal the target name, because the sample
// book test expects a match by exact name. No template exists for the circuit target, which the
// same test relies on.
constexpr const char* kScene = R"({"objects": [
    {"name": "ARCamera", "tag": "MainCamera", "components": [
        {"type": "Camera", "fields": {"nearClipPlane": 0.02, "farClipPlane": 100}},
        {"type": "ARBehaviour", "enabled": false},
        {"type": "CameraFocusController", "enabled": false}]},
    {"id": "session", "name": "PagelumeVuforiaHandler", "components": [{"type": "PagelumeVuforiaHandler"}]},
    {"name": "GameManager", "components": [{"type": "GameManager", "fields": {
        "pagelumeVuforiaHandler": {"ref": "session", "component": "PagelumeVuforiaHandler"},
        "animationCurve": {"keys": [{"time": 0, "value": 0, "outTangent": 1}, {"time": 1, "value": 1, "inTangent": 1}]},
        "currentUpdateJsonFileName": "PagelumeUpdate.json",
        "preloadedGameObjects": [{"ref": "cell"}]}}]},
    {"id": "sound", "name": "SoundManager", "components": [
        {"type": "AudioSource", "fields": {"playOnAwake": false}},
        {"type": "SoundManager", "fields": {"mainAudSrc": {"ref": "sound"}}}]},
    {"name": "MenuManager", "components": [{"type": "MenuManager"}]},
    {"name": "PreloadedExperiences", "active": false, "children": [
        {"id": "cell", "name": "SAMPLE_PLANT_CELL", "transform": {"position": [0, 0.01, 0], "scale": [0.5, 0.5, 0.5]},
         "children": [{"name": "Cell", "components": [{"type": "MeshRenderer"}, {"type": "BoxCollider"}]}]}]}]})";

// Three generated pages, built into a dataset once per test run.
const std::filesystem::path& FixtureDataSet() {
    // Both statics are initialised on the first call only, so the dataset is built once however
    // many tests copy it. The folder has to be static too: the returned path points into it and
    // must stay valid after this function returns.
    static TempFolder folder;
    static const std::filesystem::path xml = [] {
        tracking::DataSetBuilder builder;
        const char* names[] = {ArFixture::kWaterTarget, "DEMO_SCI_PLANT", ArFixture::kUnlistedTarget};
        // Each page gets its own first argument, 7, 8 and 9, and is stored under the name at the
        // same index. A failed Add or Build is reported with the builder's last error, but the
        // path is returned all the same.
        for (std::uint32_t i = 0; i < 3; ++i)
            EXPECT_TRUE(builder.Add(names[i], tracking::PageGenerator::Page(i + 7, 283, 400), 0.21f)) << builder.LastError();
        const auto path = folder.path() / "Book.xml";
        tracking::BuildReport report;
        EXPECT_TRUE(builder.Build(path.string(), report)) << builder.LastError();
        return path;
    }();
    return xml;
}

// Both strings are pasted into the JSON without escaping, so callers must pass text free of quotes
// and backslashes. The child is what gives a test something visible under the root.
std::string SceneOf(const std::string& root, const std::string& instruction) {
    return R"({"objects": [{"name": ")" + root + R"(", "components": [{"type": "PrefabUnloader", "fields": {"experienceInstruction": ")" +
           instruction + R"("}}], "children": [{"name": "Model", "components": [{"type": "MeshRenderer"}]}]}]})";
}

}  // namespace

// The order matters: the component types must be known before the scene text that names them is
// loaded, and the frame source factory must be in place before a test starts tracking. The world
// itself already exists here, because members are constructed before this body runs.
ArFixture::ArFixture() {
    engine::Screen::SetSize({1080, 1920});
    auto& registry = engine::TypeRegistry::Global();
    text::RegisterTextComponents(registry);
    RegisterCoreComponents(registry);
    RegisterUiTypes(registry);
    tracking::RegisterTrackingComponents(registry);
    RegisterArComponents(registry);
    auto& tracking = test.world().System<tracking::TrackingSystem>();
    tracking.SetFrameSourceFactory(
        [] { return std::make_unique<tracking::SyntheticSource>(tracking::CameraIntrinsics::FromFieldOfView(640, 480, 60)); });
    tracking.SetLockstep(true);
    // These statics outlive the world of a single test, so a book or scene left by an earlier test
    // is cleared before the new scene loads.
    BookInfoView::currentBookID.clear();
    GameManager::currentSceneName.clear();
    GameManager::currentImageTargetName.clear();
    engine::DocumentLoadOptions options;
    options.documentName = "AR fixture scene";
    EXPECT_TRUE(engine::LoadDocumentText(kScene, options).ok());
    GameManager::GetPagelumeTrackables();
    test.RunFrames(1);
}

// Runs while the world still exists, since the member holding it is destroyed only after this
// body.
ArFixture::~ArFixture() {
    engine::AssetBundle::UnloadAllAssetBundles(true);
    BookInfoView::currentBookID.clear();
}

void ArFixture::InstallBookDataSet(const std::string& bookId) {
    const auto folder = test.dataPath() / "Vuforia";
    std::filesystem::create_directories(folder);
    // The two files form a pair and take the book's id as their common name: "demo-science" gives
    // demo-science.xml and demo-science.dat. The path is copied before its extension is replaced,
    // which keeps the shared static path unchanged. Target names inside stay the same whatever the
    // id.
    for (const char* extension : {".xml", ".dat"})
        std::filesystem::copy_file(std::filesystem::path(FixtureDataSet()).replace_extension(extension),
                                   folder / (bookId + extension), std::filesystem::copy_options::overwrite_existing);
}

// An empty list of roots gives a bundle without scenes, which is how the loading tests make shared
// bundles. The file is named after the bundle, as Entry expects.
void ArFixture::WriteBundle(const std::string& name, const std::vector<std::string>& sceneRoots,
                            const std::string& instruction) {
    engine::AssetBundleWriter writer(name);
    for (const std::string& root : sceneRoots) writer.AddScene("scenes/" + root + ".json", SceneOf(root, instruction));
    const auto folder = test.dataPath() / "assetbundle";
    std::filesystem::create_directories(folder);
    // Write returns an error text, empty on success. A failed assertion leaves only this helper;
    // the calling test goes on.
    ASSERT_EQ(writer.Write(folder / name), "");
}

// Replaces the manifest as a whole. The file name must equal currentUpdateJsonFileName in the
// scene text, and the list is read again at once so that the entries take effect without a
// restart.
void ArFixture::WriteLocalManifest(const std::vector<AssetBundleData>& entries) {
    PagelumeUpdateRootObject manifest;
    manifest.assetbundles = entries;
    WriteFile(test.dataPath() / "assetbundle" / "PagelumeUpdate.json", engine::WriteRecord(manifest));
    AssetBundleManager::GetLocalAssetBundleList();
}

// Only describes a bundle; no file is written. Dependencies name other bundles to open with it,
// dependees name the books it belongs to.
AssetBundleData ArFixture::Entry(const std::string& name, std::vector<std::string> dependencies,
                                 std::vector<std::string> dependees) {
    AssetBundleData entry;
    entry.name = entry.file = name;
    entry.size = "0.01";
    entry.dependencies = std::move(dependencies);
    entry.dependees = std::move(dependees);
    return entry;
}

// The book id is set before scanning starts, because the session picks the dataset by it. The wait
// is for tracking to start, which also happens when the book has no dataset; the extra frame then
// gives the load its turn.
void ArFixture::StartScanning(const std::string& bookId) {
    BookInfoView::currentBookID = bookId;
    GameManager::StartAR();
    ASSERT_TRUE(test.RunUntil([] { return engine::World::Current().System<tracking::TrackingSystem>().IsStarted(); }, 5));
    test.RunFrames(1);
}

// Names are compared with case. A target already being destroyed is skipped, so it counts as gone
// even if it is still listed.
tracking::TrackableBehaviour* ArFixture::Target(const std::string& name) const {
    for (auto* t : engine::World::Current().System<tracking::TrackingSystem>().States().GetTrackableBehaviours())
        if (t->TrackableName() == name && !t->IsDestroying()) return t;
    return nullptr;
}

void ArFixture::Report(const std::string& target, const std::vector<int>& statuses) {
    for (int status : statuses) {
        // Looked up again for each status, since the frame run after the previous one may have
        // destroyed the target.
        tracking::TrackableBehaviour* trackable = Target(target);
        ASSERT_NE(trackable, nullptr) << target;
        trackable->ApplyStatus(static_cast<tracking::TrackingStatus>(status));
        test.RunFrames(1);
    }
}
