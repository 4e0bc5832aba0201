#include "core/GameManager.h"

#include "core/Constant.h"
#include "core/PathHelper.h"
#include "core/RecordFile.h"
#include "core/records/PagelumeTrackableList.h"
#include "core/records/PublicationListData.h"
#include "platform/engine/Application.h"
#include "platform/engine/JsonRecord.h"
#include "platform/engine/Log.h"
#include "platform/engine/Resources.h"

namespace {

constexpr const char* kLocalBookListName = "the local book list";

template <class V>
OrderedDictionary<std::string, V> WithCapacity(std::size_t capacity) {
    OrderedDictionary<std::string, V> map;
    map.reserve(capacity);
    return map;
}

PublicationListData SampleCatalogue() {
    PublicationInfo samples;
    samples.name = "PagelumeAR Samples";
    samples.id = Constant::SamplesBookID;
    samples.category = "Sample";
    samples.description = "Experience Pagelume AR with the built-in samples!";
    return PublicationListData({samples});
}

const char* ModeName(AssetBundleLoadingMode mode) {
    return mode == AssetBundleLoadingMode::DevMode ? "DevMode" : "ProdMode";
}

}  // namespace

std::string GameManager::currentImageTargetName;
std::string GameManager::currentSceneName;
OrderedDictionary<std::string, PublicationInfo> GameManager::serverPubDict = WithCapacity<PublicationInfo>(40);
OrderedDictionary<std::string, PublicationInfo> GameManager::localPubDict = WithCapacity<PublicationInfo>(40);
engine::Ref<engine::Transform> GameManager::currentTrackableTransform;
std::string GameManager::targetName;
float GameManager::targetSizeMultiplier = 1.0f;
OrderedDictionary<std::string, PagelumeTrackable> GameManager::trackables = WithCapacity<PagelumeTrackable>(1000);
engine::Ref<GameManager> GameManager::instance;

const OrderedDictionary<std::string, PagelumeTrackable>& GameManager::pagelumeTrackablesDict() { return trackables; }

GameManager* GameManager::Instance() { return instance.get(); }

void GameManager::Awake() {
    instance = this;
    // The main camera and the content-delivery manager (made from
    // currentUpdateJsonFileName, GoogleCloudURL and loadingMode) are taken up here
    // once rendering and content delivery provide them.
    engine::Log("Content server \"" + GoogleCloudURL + "\", manifest \"" + currentUpdateJsonFileName + "\", " +
                ModeName(loadingMode));
}

void GameManager::OnDestroy() {
    if (instance.get() == this) instance.reset();
}

void GameManager::SetTargetName(std::string value) {
    // The AR screen takes the title through its SetExperienceTitle once it exists.
    targetName = std::move(value);
}

void GameManager::StartAR() { ToggleARScan(true); }

void GameManager::StopAR() {
    ToggleARScan(false);
    // Then, as those parts land: every loaded asset bundle unloaded
    // (UnloadAllLoadedAssetBundles), all sounds stopped (SoundManager::StopAllSounds),
    // the main camera's projection reset with a 60-degree field of view.
}

void GameManager::ToggleARScan(bool isOn) {
    GameManager* manager = Instance();
    ARScanningSession* session = manager ? manager->pagelumeVuforiaHandler.get() : nullptr;
    if (!session) return;
    session->SetEnabled(isOn);
    session->SetARScanningState(isOn);
}

std::string GameManager::LocalBookListPath() {
    return PathHelper::CombineIntoPath(engine::Application::persistentDataPath(),
                                       {Constant::AssetbundleLocalDirectory, "localBookList.json"});
}

void GameManager::GetLocalBookList() {
    engine::Log("Getting local book list...");
    const std::string path = LocalBookListPath();
    PublicationListData catalogue;
    const RecordFileStatus status = RecordFile::Read(path, kLocalBookListName, [&](const std::string& text) {
        auto read = engine::ReadRecord<PublicationListData>(text, path);
        if (read) catalogue = std::move(read).value();
        return read.error();
    });
    if (status == RecordFileStatus::Read) {
        localPubDict = catalogue.ConvertListToDict();
        engine::Log("Local book list aqcuired!~");
        return;
    }
    const PublicationListData samples = SampleCatalogue();
    localPubDict = samples.ConvertListToDict();
    if (status != RecordFileStatus::Unreadable) RecordFile::Write(path, engine::WriteRecord(samples), kLocalBookListName);
}

void GameManager::GetPagelumeTrackables() {
    const std::string resource = std::string(PagelumeTrackable::pagelumeTrackableListFileName) + ".json";
    PagelumeTrackableList table;
    if (auto text = engine::Resources::ReadText(resource)) {
        auto read = engine::ReadRecord<PagelumeTrackableList>(*text, resource);
        if (read)
            table = std::move(read).value();
        else
            engine::LogError("The target table cannot be read: " + read.error());
    } else {
        engine::LogError("The target table " + engine::Resources::Path(resource) + " is missing");
    }
    trackables = table.ConvertToDict();
}

void GameManager::QuitApp() { engine::Application::Quit(); }

void GameManager::Describe(engine::TypeBuilder<GameManager>& t) {
    PAGELUME_FIELDS(t, pagelumeVuforiaHandler, animationCurve, preloadedGameObjects, bookButtonPrefab,
                    currentUpdateJsonFileName, GoogleCloudURL, loadingMode);
    PAGELUME_OPERATIONS(t, StartAR, StopAR, ToggleARScan, QuitApp);
}
