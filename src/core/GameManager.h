#pragma once
// The application-wide singleton: the app's editor-set configuration, the state the
// screens and content delivery share (catalogues, target table, the current
// experience), and switching AR scanning on and off.
#include <memory>
#include <string>
#include <vector>

#include "core/ARScanningSession.h"
#include "core/AssetBundleLoadingMode.h"
#include "core/OrderedDictionary.h"
#include "core/records/PagelumeTrackable.h"
#include "core/records/PublicationInfo.h"
#include "platform/engine/AnimationCurve.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/FrameTask.h"
#include "platform/engine/Ref.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Template.h"

class AssetBundleManager;
namespace engine {
class Camera;
class Sprite;
}

class GameManager : public engine::Behaviour {
public:
    GameManager();
    ~GameManager() override;

    // ---- editor-set configuration --------------------------------------------------
    /// The AR session component that ToggleARScan switches; may be empty.
    engine::Ref<ARScanningSession> pagelumeVuforiaHandler;
    /// The grow-in curve of experiences placed on a page.
    engine::AnimationCurve animationCurve;
    /// The cover shown for a book without a cover photo.
    std::shared_ptr<engine::Sprite> noImageSprite;
    /// The built-in experiences of the sample book, found by object name.
    std::vector<engine::Ref<engine::SceneObject>> preloadedGameObjects;
    /// The template of one book button on the shelf.
    std::shared_ptr<engine::Template> bookButtonPrefab;
    /// The content manifest's file name, the same on the server and on the device.
    std::string currentUpdateJsonFileName;
    /// The base address of the content server.
    std::string GoogleCloudURL;
    /// Development or production folder on the server.
    AssetBundleLoadingMode loadingMode = AssetBundleLoadingMode::DevMode;

    // ---- application-wide state ----------------------------------------------------
    /// Assigned by nothing in the app; read by lesson scripts.
    static std::string currentImageTargetName;
    /// The scene name of the experience that started last.
    static std::string currentSceneName;
    /// The scene's main camera (the AR camera), taken when the component is created.
    static engine::Ref<engine::Camera> mainCamera;
    /// The books the server offers, by id.
    static OrderedDictionary<std::string, PublicationInfo> serverPubDict;
    /// The books on this device (with the built-in sample book), by id.
    static OrderedDictionary<std::string, PublicationInfo> localPubDict;
    /// The target table, by upper-case target name.
    static const OrderedDictionary<std::string, PagelumeTrackable>& pagelumeTrackablesDict();
    /// The live instance, or nullptr.
    static GameManager* Instance();

    /// The current experience's title; setting it also titles the AR screen.
    const std::string& TargetName() const { return targetName; }
    void SetTargetName(std::string value);
    /// The scale factor of the current experience on its page.
    float TargetSizeMultiplier() const { return targetSizeMultiplier; }
    void SetTargetSizeMultiplier(float value) { targetSizeMultiplier = value; }
    /// The target the current downloaded experience stands on.
    engine::Transform* CurrentTrackableTrasform() const { return currentTrackableTransform.get(); }
    void SetCurrentTrackableTrasform(engine::Transform* value) { currentTrackableTransform = value; }

    // ---- operations ----------------------------------------------------------------
    /// Turns scanning on.
    static void StartAR();
    /// Turns scanning off and releases what the AR session used.
    static void StopAR();
    /// Enables or disables the AR session component, then sets its scanning state.
    static void ToggleARScan(bool isOn);
    /// Reads localBookList.json into localPubDict, creating it with the sample book
    /// when it is missing or cannot be read.
    static void GetLocalBookList();
    /// The start-up check: offers to start offline without a network; otherwise runs
    /// the content manifest check and, when it succeeded, fetches the book catalogue.
    static engine::FrameTask CheckForUpdates();
    /// Fetches the server's bookList.json into serverPubDict, asking to retry on
    /// failure; serverPubDict stays as it was when no catalogue is received.
    static engine::FrameTask GetBookListFromServer();
    /// Loads the built-in target table into pagelumeTrackablesDict.
    static void GetPagelumeTrackables();
    /// Adds a target to the table (a page previewed on its own); an existing name is kept.
    static void AddPagelumeTrackable(const PagelumeTrackable& target) { trackables.TryAdd(target.trackableName, target); }
    /// Asks "Are you sure want to quit?" and quits on "Yes".
    static engine::FrameTask ConfirmQuit();
    /// Quits the app at once.
    static void QuitApp();
    /// The instance's noImageSprite, or a plain grey picture named "NoImage" when
    /// there is none, so a cover without a photo always shows something.
    static std::shared_ptr<engine::Sprite> NoImageSprite();
    /// Where the local book list lives: the local asset folder's "localBookList.json".
    static std::string LocalBookListPath();

    /// Becomes the instance and creates the content-delivery manager.
    void Awake() override;
    /// Stops being the instance.
    void OnDestroy() override;
    static void Describe(engine::TypeBuilder<GameManager>& t);

private:
    static engine::Ref<engine::Transform> currentTrackableTransform;
    static std::string targetName;
    static float targetSizeMultiplier;
    static OrderedDictionary<std::string, PagelumeTrackable> trackables;
    static engine::Ref<GameManager> instance;
    // Owned here so that it lives as long as the component its tasks run on; the
    // app reaches it through AssetBundleManager::Instance().
    std::unique_ptr<AssetBundleManager> contentDelivery;
};
