/*
 * Covers what GameManager sets up and keeps for the app: the start from the first scene, the local
 * book list, the target table, switching the AR session, and quitting. The fixture registers
 * component types, and most scenes are small JSON texts passed to Load. Results are read from
 * static members such as localPubDict, from files in the test's data folder and from the log. The
 * static members outlive a single test, so a test that waits for one to fill has to clear it
 * first.
 */
#include <gtest/gtest.h>

#include "ui/UiTypes.h"

#include <cctype>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "content/AssetBundleManager.h"
#include "ar/ArComponents.h"
#include "core/CoreComponents.h"
#include "core/DirectoryHelper.h"
#include "core/GameManager.h"
#include "core/SettingsManager.h"
#include "core/SoundManager.h"
#include "platform/engine/Application.h"
#include "platform/engine/Messages.h"
#include "platform/engine/Resources.h"
#include "platform/engine/SceneDocument.h"
#include "platform/engine/TypeBuilder.h"
#include "platform/text/TextComponents.h"
#include "platform/tracking/scene/TrackingComponents.h"
#include "platform/engine/assets/AssetBundle.h"
#include "platform/engine/assets/AssetBundleWriter.h"
#include "platform/engine/audio/AudioClip.h"
#include "platform/engine/audio/AudioSource.h"
#include "platform/engine/render/Camera.h"
#include "support/TestWorld.h"

using engine::LogLevel;

namespace {

/// Stands for the AR session: records what the core asks of it, in order.
struct RecordingSession : ARScanningSession {
    // One list for enabling and scanning alike, so a test can check the order between the two.
    std::vector<std::string> calls;
    void OnEnable() override { calls.push_back("enabled"); }
    void OnDisable() override { calls.push_back("disabled"); }
    void SetARScanningState(bool isOn) override { calls.push_back(isOn ? "scanning on" : "scanning off"); }
    // Naming the base makes this type known as an ARScanningSession, which is how GameManager
    // refers to its handler.
    static void Describe(engine::TypeBuilder<RecordingSession>& t) { t.Base<ARScanningSession>(); }
};

class GameManagerTest : public ::testing::Test {
protected:
    GameManagerTest() {
        // Documents name component types by text, so the types must be registered before a test
        // calls Load. The registry is global, and this runs again for each test.
        RegisterCoreComponents(engine::TypeRegistry::Global());
        engine::TypeRegistry::Global().Register<RecordingSession>("RecordingSession");
    }
    bool Load(const std::string& text) {
        engine::DocumentLoadOptions options;
        options.documentName = "test scene";
        return engine::LoadDocumentText(text, options).ok();
    }
    std::filesystem::path bookList() const { return test.dataPath() / "assetbundle" / "localBookList.json"; }
    void WriteBookList(const std::string& text) const {
        std::filesystem::create_directories(bookList().parent_path());
        // Binary mode keeps the bytes exact for later comparison. The stream is a temporary, so
        // the file is closed and complete when the statement ends.
        std::ofstream(bookList(), std::ios::binary) << text;
    }
    TestWorld test;
};

TEST_F(GameManagerTest, TheFirstSceneStartsTheApp) {
    RegisterUiTypes(engine::TypeRegistry::Global());  // the first scene also holds the menus and the AR session
    text::RegisterTextComponents(engine::TypeRegistry::Global());
    tracking::RegisterTrackingComponents(engine::TypeRegistry::Global());
    RegisterArComponents(engine::TypeRegistry::Global());
    // Set to another value first, so that finding 60 below proves the start-up set it.
    engine::Application::SetTargetFrameRate(30);
    const auto text = engine::Resources::ReadText("scenes/FirstScene.json");
    ASSERT_TRUE(text);
    // The wait below ends as soon as the dictionary has a book; one left from an earlier test
    // would end it before the start-up had done anything.
    GameManager::localPubDict.clear();
    engine::Application::SetForcedOffline(true);  // the start-up then asks to start offline, without a request
    ASSERT_NE(engine::LoadSceneDocument(engine::Json::parse(*text), "FirstScene", engine::Resources::assetSource().get()),
              nullptr);
    ASSERT_TRUE(test.RunUntil([] { return !GameManager::localPubDict.empty(); }, 10)) << "the shelf's start-up reads it";

    ASSERT_NE(GameManager::Instance(), nullptr);
    EXPECT_FALSE(GameManager::Instance()->GoogleCloudURL.empty());
    EXPECT_FALSE(GameManager::Instance()->currentUpdateJsonFileName.empty());
    EXPECT_EQ(engine::Application::targetFrameRate(), 60);
    for (const char* folder : {"coverphotos", "Vuforia", "assetbundle"})
        EXPECT_TRUE(std::filesystem::is_directory(test.dataPath() / folder)) << folder;
    EXPECT_TRUE(std::filesystem::exists(test.dataPath() / "settings.json"));
    // A fresh data folder has no book list, so the start-up makes one that holds the sample book
    // alone.
    EXPECT_EQ(GameManager::localPubDict.Keys(), (std::vector<std::string>{"*SAMPLES"}));
    EXPECT_FALSE(GameManager::pagelumeTrackablesDict().empty());
    ASSERT_NE(AssetBundleManager::Instance(), nullptr);
    EXPECT_EQ(AssetBundleManager::playerPlatformFolder(), "android-dev-1-2-0");
    EXPECT_EQ(AssetBundleManager::Instance()->currentUpdateJsonFileName,
              GameManager::Instance()->currentUpdateJsonFileName);
    ASSERT_NE(SoundManager::Instance(), nullptr);
    EXPECT_NE(SoundManager::Instance()->mainAudSrc.get(), nullptr);
    ASSERT_NE(SoundManager::BgAudSrc(), nullptr);
    ASSERT_NE(SoundManager::BgAudSrc()->clip, nullptr);
    EXPECT_GT(SoundManager::BgAudSrc()->clip->length(), 0.5f);
    EXPECT_TRUE(SoundManager::BgAudSrc()->loop);
    // An empty search text matches any message, so this asks whether an error was logged at all.
    EXPECT_FALSE(test.log().Contains(LogLevel::Error, "")) << "a clean start logs no error";
}

TEST_F(GameManagerTest, FirstStartCreatesTheLocalBookListWithTheSampleBook) {
    // The folders have to exist before the list can be written into one of them.
    DirectoryHelper::CheckPagelumeDirectoryExistence();
    GameManager::GetLocalBookList();
    const std::string written = ReadFile(bookList());
    // The raw string begins with the line break that follows the date, so it covers the file from
    // there to its end.
    const std::string expected = R"(
    "publicationList": [
        {
            "name": "PagelumeAR Samples",
            "category": "Sample",
            "id": "*SAMPLES",
            "description": "Experience Pagelume AR with the built-in samples!"
        }
    ]
})";
    // The start and the end are compared separately because the date between them changes from run
    // to run.
    EXPECT_TRUE(written.starts_with("{\n    \"dateCreated\": \"")) << written;
    EXPECT_TRUE(written.ends_with(expected)) << written;
    ASSERT_EQ(GameManager::localPubDict.size(), 1u);
    EXPECT_EQ(GameManager::localPubDict.Find("*SAMPLES")->category, "Sample");
    EXPECT_TRUE(test.log().Contains(LogLevel::Info, "Getting local book list..."));
    // This message belongs to reading a list that was already there, not to creating one.
    EXPECT_FALSE(test.log().Contains(LogLevel::Info, "Local book list aqcuired!~"));
}

TEST_F(GameManagerTest, AnExistingBookListIsReadInOrderAndLeftAsItIs) {
    // B10 stands before B2 and appears twice, so the four entries must give three keys in the
    // file's order, not sorted.
    const std::string catalogue = R"({"dateCreated": "01/02/2024 9:00 AM", "publicationList": [
        {"name": "Samples", "id": "*SAMPLES"}, {"name": "Physics", "id": "B10"},
        {"name": "Biology", "id": "B2"}, {"name": "Physics again", "id": "B10"}]})";
    WriteBookList(catalogue);
    GameManager::GetLocalBookList();
    EXPECT_EQ(GameManager::localPubDict.Keys(), (std::vector<std::string>{"*SAMPLES", "B10", "B2"}));
    EXPECT_EQ(GameManager::localPubDict.Find("B10")->name, "Physics") << "the first of two entries wins";
    EXPECT_TRUE(test.log().Contains(LogLevel::Warning, "\"B10\" twice"));
    EXPECT_TRUE(test.log().Contains(LogLevel::Info, "Local book list aqcuired!~"));
    EXPECT_EQ(ReadFile(bookList()), catalogue);
}

TEST_F(GameManagerTest, AnUnreadableBookListIsKeptAsideAndMadeAnew) {
    // Three ways to be unreadable: text cut off in the middle, valid JSON whose list is an object,
    // and valid JSON that is no object at all.
    for (const std::string bytes : {"{\"publicationList\": [", "{\"publicationList\": {\"id\": 3}}", "null"}) {
        // Without this, the copy kept in the round before could pass for the one this round has to
        // make.
        std::filesystem::remove(bookList().string() + ".corrupt");
        WriteBookList(bytes);
        test.log().Clear();
        GameManager::GetLocalBookList();
        EXPECT_EQ(ReadFile(bookList().string() + ".corrupt"), bytes);
        EXPECT_NE(ReadFile(bookList()).find("\"id\": \"*SAMPLES\""), std::string::npos) << bytes;
        EXPECT_EQ(GameManager::localPubDict.Keys(), (std::vector<std::string>{"*SAMPLES"})) << bytes;
        EXPECT_TRUE(test.log().Contains(LogLevel::Warning, "localBookList.json.corrupt")) << bytes;
    }
}

TEST_F(GameManagerTest, TheBuiltInTargetTableLoadsWithUpperCaseNames) {
    GameManager::GetPagelumeTrackables();
    // Fatal when empty, since the loop below would then pass without checking anything.
    ASSERT_FALSE(GameManager::pagelumeTrackablesDict().empty());
    for (const auto& [name, target] : GameManager::pagelumeTrackablesDict()) {
        EXPECT_EQ(name, target.trackableName);
        // The cast matters: std::islower is undefined for a negative char, which a byte outside
        // ASCII can be.
        for (char c : name) EXPECT_FALSE(std::islower(static_cast<unsigned char>(c))) << name;
        EXPECT_FALSE(target.assetBundleName.empty()) << name;
        EXPECT_GT(target.expSizeMultiplier, 0) << name;
    }
    EXPECT_FALSE(test.log().Contains(LogLevel::Warning, "twice"));
}

TEST_F(GameManagerTest, AMissingTargetTableLeavesTheTableEmpty) {
    // Fills the table first, so finding it empty at the end shows that a failed load drops the old
    // entries.
    GameManager::GetPagelumeTrackables();
    const std::string folder = engine::Resources::folder();
    engine::Resources::SetFolder(test.dataPath().string());
    GameManager::GetPagelumeTrackables();
    // The resource folder is shared by the whole process, so it is put back before the checks;
    // later tests read from it.
    engine::Resources::SetFolder(folder);
    EXPECT_TRUE(GameManager::pagelumeTrackablesDict().empty());
    EXPECT_TRUE(test.log().Contains(LogLevel::Error, "PagelumeTrackableList.json is missing"));
}

TEST_F(GameManagerTest, ScanningSwitchesTheSessionThenItsState) {
    // The session starts out disabled, so nothing is recorded before StartAR and its first call
    // has to be the enabling.
    ASSERT_TRUE(Load(R"({"objects": [
        {"name": "GameManager", "components": [
            {"type": "GameManager", "fields": {"pagelumeVuforiaHandler": {"ref": "ar"}}}]},
        {"id": "ar", "name": "AR", "components": [{"type": "RecordingSession", "enabled": false}]}]})"));
    auto* session = GameManager::Instance()->pagelumeVuforiaHandler.get();
    ASSERT_NE(session, nullptr);
    auto& calls = static_cast<RecordingSession*>(session)->calls;

    GameManager::StartAR();
    // Enabling comes first and the scanning state second. StopAR keeps the same order, so it
    // disables the session before it turns scanning off.
    EXPECT_EQ(calls, (std::vector<std::string>{"enabled", "scanning on"}));
    calls.clear();
    GameManager::StopAR();
    EXPECT_EQ(calls, (std::vector<std::string>{"disabled", "scanning off"}));
}

TEST_F(GameManagerTest, StoppingARUnloadsEveryBundleStopsAllSoundsAndResetsTheMainCamera) {
    // Writes two bundles without contents and loads them. Loading finishes over several frames, so
    // the test has to run the world until each request is done.
    for (const std::string name : {"page", "shared"}) {
        engine::AssetBundleWriter writer(name);
        // Write returns an error text, which is empty on success.
        ASSERT_EQ(writer.Write(test.dataPath() / name), "");
        auto request = engine::AssetBundle::LoadFromFileAsync((test.dataPath() / name).string());
        ASSERT_TRUE(test.RunUntil([&] { return request.IsDone(); }, 5));
    }
    // Makes sure there is something to unload, or the empty list at the end would mean nothing.
    ASSERT_EQ(engine::AssetBundle::GetAllLoadedAssetBundles().size(), 2u);
    // The field of view starts at 40, so that the 60 checked below can only come from the reset.
    ASSERT_TRUE(Load(R"({"objects": [
        {"name": "ARCamera", "tag": "MainCamera", "components": [{"type": "Camera", "fields": {"fieldOfView": 40}}]},
        {"name": "GameManager", "components": [{"type": "GameManager"}]},
        {"id": "sound", "name": "SoundManager", "components": [
            {"type": "AudioSource", "fields": {"playOnAwake": false}},
            {"type": "SoundManager", "fields": {"mainAudSrc": {"ref": "sound"}}}]}]})"));
    SoundManager* sound = SoundManager::Instance();
    ASSERT_NE(sound, nullptr);
    // One second of sound: 48000 samples on one channel at 48000 per second. No frame runs before
    // StopAR, so the clip cannot have ended by itself.
    auto clip = engine::AudioClip::Create("narration", std::vector<float>(48000, 0.1f), 1, 48000);
    sound->IdentifySound(true, {clip});
    sound->IdentifySound(false, {clip, clip});
    engine::Camera* camera = GameManager::mainCamera.get();
    ASSERT_NE(camera, nullptr) << "taken when the manager was created";
    // A matrix set directly stands in place of the one worked out from the camera's fields.
    // Resetting the field of view alone would leave it there, so StopAR has to drop it as well.
    camera->SetProjectionMatrix(engine::Matrix4x4(2));  // as the tracker sets it
    GameManager::StopAR();
    EXPECT_EQ(camera->fieldOfView, 60);
    EXPECT_NE(camera->projectionMatrix(), engine::Matrix4x4(2)) << "the projection from the fields again";
    EXPECT_TRUE(engine::AssetBundle::GetAllLoadedAssetBundles().empty());
    EXPECT_FALSE(sound->mainAudSrc->isPlaying());
    EXPECT_TRUE(sound->additiveAudSrcs.empty());
}

TEST_F(GameManagerTest, WithoutASessionScanningDoesNothing) {
    // A static call must cope with there being no instance. The calls after Load cover the next
    // case, a manager whose session field is empty.
    GameManager::StartAR();  // no GameManager at all
    ASSERT_TRUE(Load(R"({"objects": [{"name": "GameManager", "components": [{"type": "GameManager"}]}]})"));
    GameManager::StartAR();
    GameManager::ToggleARScan(false);
    GameManager::StopAR();
    // One frame gives work put off by these calls the chance to log an error before the log is
    // read.
    test.RunFrames(1);
    EXPECT_FALSE(test.log().Contains(LogLevel::Error, ""));
}

TEST_F(GameManagerTest, QuitAppIsAvailableToControlsByName) {
    ASSERT_TRUE(Load(R"({"objects": [{"name": "GameManager", "components": [{"type": "GameManager"}]}]})"));
    // Shows that the request comes from the operation and was not there before.
    EXPECT_FALSE(test.world().quitRequested());
    // The operation is looked up by its text name on the scene object, so the compiler does not
    // notice when a renamed method no longer matches it.
    EXPECT_TRUE(engine::InvokeOperation(GameManager::Instance()->sceneObject(), "QuitApp"));
    EXPECT_TRUE(test.world().quitRequested());
}

}  // namespace
