/*
 * Keeps the app's shared state in static members and drives start-up and AR scanning through one
 * live component. Awake publishes that component and creates the content-delivery manager, so the
 * operations that go through Instance() do their work only after it has run. CheckForUpdates runs
 * the manifest check and then GetBookListFromServer, which fills serverPubDict; GetLocalBookList
 * fills localPubDict from the device, and GetPagelumeTrackables fills the target table. Destroying
 * the component clears only the instance reference, so the catalogues and the table outlive it.
 */
#include "core/GameManager.h"

#include "ar/ARPanel.h"
#include "content/AssetBundleManager.h"
#include "content/ContentLayout.h"
#include "core/Constant.h"
#include "core/IEnumeratorHelper.h"
#include "core/InternetConnectionHelper.h"
#include "core/NewContentRequest.h"
#include "core/PathHelper.h"
#include "core/RecordFile.h"
#include "core/SoundManager.h"
#include "core/records/PagelumeTrackableList.h"
#include "core/records/PublicationListData.h"
#include "platform/engine/Application.h"
#include "platform/engine/JsonRecord.h"
#include "platform/engine/Log.h"
#include "platform/engine/Resources.h"
#include "platform/engine/render/Camera.h"
#include "platform/engine/render/Sprite.h"
#include "platform/engine/render/Texture2D.h"
#include "ui/MessageBoxPanel.h"

namespace {

constexpr const char* kLocalBookListName = "the local book list";

// The capacity is only a reservation: a dictionary made with 40 starts empty and still grows when
// a 41st book is added.
template <class V>
OrderedDictionary<std::string, V> WithCapacity(std::size_t capacity) {
    OrderedDictionary<std::string, V> map;
    map.reserve(capacity);
    return map;
}

// The catalogue used when the device has no readable book list: a single book under
// Constant::SamplesBookID.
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
engine::Ref<engine::Camera> GameManager::mainCamera;

const OrderedDictionary<std::string, PagelumeTrackable>& GameManager::pagelumeTrackablesDict() { return trackables; }

GameManager* GameManager::Instance() { return instance.get(); }

void GameManager::Awake() {
    instance = this;
    mainCamera = engine::Camera::main();
    contentDelivery = std::make_unique<AssetBundleManager>(currentUpdateJsonFileName, GoogleCloudURL, loadingMode);
    engine::Log("Content server \"" + GoogleCloudURL + "\", manifest \"" + currentUpdateJsonFileName + "\", " +
                ModeName(loadingMode));
}

// Constructor and destructor are defined here because the contentDelivery unique_ptr needs the
// complete AssetBundleManager type to delete it, and the header only forward-declares that class.
GameManager::GameManager() = default;
GameManager::~GameManager() = default;

void GameManager::OnDestroy() {
    // A later component's Awake takes over the instance, so an older one destroyed afterwards must
    // not reset it.
    if (instance.get() == this) instance.reset();
}

void GameManager::SetTargetName(std::string value) {
    targetName = std::move(value);
    // value has been moved from by now, so the title has to come from targetName.
    ARPanel::SetExperienceTitle(targetName);
}

void GameManager::StartAR() { ToggleARScan(true); }

// Scanning goes off before the bundles are unloaded and the sounds stopped. Those two steps run
// even when there is no session, since ToggleARScan then simply returns; only the camera step
// depends on the camera still being alive.
void GameManager::StopAR() {
    ToggleARScan(false);
    AssetBundleManager::UnloadAllLoadedAssetBundles();
    SoundManager::StopAllSounds();
    if (engine::Camera* camera = mainCamera.alive()) {
        camera->ResetProjectionMatrix();
        camera->fieldOfView = 60;
    }
}

void GameManager::ToggleARScan(bool isOn) {
    GameManager* manager = Instance();
    ARScanningSession* session = manager ? manager->pagelumeVuforiaHandler.get() : nullptr;
    // Without an instance, or with no session assigned, the call does nothing and reports nothing.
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
    // The callback returns the parser's error text, and RecordFile::Read takes an empty text as
    // success. catalogue is replaced only after a successful parse.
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
    // Unreadable means the damaged file could not be moved aside, so writing here would destroy
    // the only copy of its bytes; the samples are then used in memory only. Missing and SetAside
    // leave the path free for the new list.
    if (status != RecordFileStatus::Unreadable) RecordFile::Write(path, engine::WriteRecord(samples), kLocalBookListName);
}

engine::FrameTask GameManager::CheckForUpdates() {
    if (!InternetConnectionHelper::ConnectedToInternet()) {
        co_await MessageBoxPanel::ShowAndWaitForResponse(
            "Whoopsies!\nWe are unable to connect to the internet. Start offline?", nullptr, nullptr, "Yes", "Quit");
        // Either answer ends the check: "Yes" carries on offline with serverPubDict untouched, and
        // anything else asks the app to quit.
        if (!MessageBoxPanel::isChoiceYes()) engine::Application::Quit();
        co_return;
    }
    GameManager* manager = Instance();
    AssetBundleManager* contentDelivery = AssetBundleManager::Instance();
    if (!manager || !contentDelivery) {
        engine::LogError("CheckForUpdates: there is no GameManager to run the check on");
        co_return;
    }
    engine::Log("getting update json");
    // The task reference is kept because the check's outcome is read from it once the task has
    // ended.
    engine::TaskRef check = manager->StartTask(contentDelivery->UpdateAssetBundleList());
    co_await check;
    // A check that yielded nothing counts as failed, because GetResult then gives false.
    // Instance() is asked again since the component may have been destroyed during the wait, so
    // the manager pointer taken earlier must not be used from here on.
    if (!IEnumeratorHelper<bool>::GetResult(check) || !Instance()) co_return;
    engine::TaskRef catalogue = Instance()->StartTask(GetBookListFromServer());
    co_await catalogue;
}

engine::FrameTask GameManager::GetBookListFromServer() {
    GameManager* manager = Instance();
    if (!manager) co_return;
    // The address is built before the first wait, so nothing after a co_await touches manager,
    // which may be gone by then.
    const std::string url =
        ContentLayout::ServerBookListAddress(manager->GoogleCloudURL, AssetBundleManager::playerPlatformFolder());
    NewContentRequest catalogueRequest(url, false);
    co_await catalogueRequest.Run();
    if (!catalogueRequest.body) co_return;
    auto catalogue = engine::ReadRecord<PublicationListData>(*catalogueRequest.body, url);
    if (!catalogue) {
        engine::LogError("The server book list cannot be read, the shelf keeps the books it had: " + catalogue.error());
        co_return;
    }
    // The whole dictionary is replaced, so a pointer obtained earlier from serverPubDict.Find must
    // not be used after this.
    serverPubDict = catalogue.value().ConvertListToDict();
}

// A missing or unreadable resource is logged and leaves table empty. The assignment at the end
// replaces the whole table in every case, so targets added through AddPagelumeTrackable before
// this call are lost and have to be added after it.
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

engine::FrameTask GameManager::ConfirmQuit() {
    co_await MessageBoxPanel::ShowAndWaitForResponse("Are you sure want to quit?");
    if (MessageBoxPanel::isChoiceYes()) engine::Application::Quit();
}

void GameManager::QuitApp() { engine::Application::Quit(); }

// The instance's picture is looked up on each call, so one assigned later takes over from the grey
// one. The fallback is a function-local static: it is built by the first call that needs it and
// shared by the later ones.
std::shared_ptr<engine::Sprite> GameManager::NoImageSprite() {
    if (GameManager* manager = Instance(); manager && manager->noImageSprite) return manager->noImageSprite;
    static const std::shared_ptr<engine::Sprite> fallback = [] {
        auto sprite = engine::Sprite::Create(std::make_shared<engine::Texture2D>(4, 4, engine::Color{0.8f, 0.8f, 0.8f, 1}));
        sprite->name = "NoImage";
        return sprite;
    }();
    return fallback;
}

void GameManager::Describe(engine::TypeBuilder<GameManager>& t) {
    PAGELUME_FIELDS(t, pagelumeVuforiaHandler, animationCurve, noImageSprite, preloadedGameObjects, bookButtonPrefab,
                    currentUpdateJsonFileName, GoogleCloudURL, loadingMode);
    PAGELUME_OPERATIONS(t, StartAR, StopAR, ToggleARScan, ConfirmQuit, QuitApp);
}
