// Bringing a recognised page's experience in from its bundle and taking it away
// again, and finding sound clips in whatever bundles are loaded.
#include <algorithm>

#include "ar/ARPanel.h"
#include "content/AssetBundleManager.h"
#include "content/ContentLayout.h"
#include "core/Constant.h"
#include "core/DirectoryHelper.h"
#include "core/GameManager.h"
#include "platform/engine/Log.h"
#include "platform/engine/assets/AssetBundle.h"
#include "platform/engine/assets/BundleIndex.h"
#include "platform/engine/assets/SceneManager.h"
#include "platform/engine/audio/AudioClip.h"
#include "ui/BookInfoView.h"

namespace {

void SetARMessage(bool isActive, const std::string& message) {
    if (ARPanel* panel = ARPanel::Instance) panel->SetARMessage(isActive, message);
}

bool Contains(const std::vector<std::string>& list, const std::string& value) {
    return std::find(list.begin(), list.end(), value) != list.end();
}

// Keeps the first occurrence of each name and the order: a, b, a becomes a, b. Dependencies are
// opened in that order.
std::vector<std::string> EachOnce(const std::vector<std::string>& names) {
    std::vector<std::string> once;
    for (const std::string& name : names)
        if (!Contains(once, name)) once.push_back(name);
    return once;
}

bool IsLoaded(const std::string& bundleName) {
    for (const auto& bundle : engine::AssetBundle::GetAllLoadedAssetBundles())
        if (bundle->name() == bundleName) return true;
    return false;
}

bool LocalFileExists(const std::string& file) {
    const auto path = ContentLayout::LocalAssetBundlePath(file);
    std::error_code error;
    return path && std::filesystem::is_regular_file(*path, error);
}

// An experience bundle whose scenes were still loading when its load was stopped
// (the page lost, scanning ended) is unloaded with them, so that a scene that
// finishes loading afterwards never appears on a page that is gone.
class UnloadUnlessFinished {
public:
    // The guard holds a share of the bundle, so the pointer is still valid when the task's locals
    // are destroyed at a suspended wait.
    explicit UnloadUnlessFinished(std::shared_ptr<engine::AssetBundle> bundle) : bundle_(std::move(bundle)) {}
    // Not copyable: a second guard would unload the bundle at its own end, even after Finished was
    // called on the first.
    UnloadUnlessFinished(const UnloadUnlessFinished&) = delete;
    UnloadUnlessFinished& operator=(const UnloadUnlessFinished&) = delete;
    ~UnloadUnlessFinished() {
        if (bundle_) bundle_->Unload(true);
    }
    void Finished() { bundle_.reset(); }

private:
    std::shared_ptr<engine::AssetBundle> bundle_;
};

}  // namespace

AssetBundleManager::LoadLocalAssetBundleHandler::LoadLocalAssetBundleHandler(const std::string& localAssetBundleFile)
    : requestedAssetBundle([&] {
          if (auto path = ContentLayout::LocalAssetBundlePath(localAssetBundleFile))
              return engine::AssetBundle::LoadFromFileAsync(*path);
          // A name that is not one file name would lead out of the local asset folder.
          engine::LogError("the bundle file name \"" + localAssetBundleFile + "\" is not a single file name");
          // The refused request is marked finished before it is returned, so a task waiting on
          // this handler is not held up by a file that is never opened.
          engine::AssetBundleCreateRequest refused(std::make_shared<engine::BundleOpenState>());
          refused.Finish();
          return refused;
      }()) {}

std::vector<std::shared_ptr<engine::AssetBundle>> AssetBundleManager::AllLoadedAssetBundlesList() const {
    return engine::AssetBundle::GetAllLoadedAssetBundles();
}

engine::FrameTask AssetBundleManager::CheckAssetBundle(std::string assetBundleName, bool isAdditiveScene) {
    // Recorded before any check, so the target names the last bundle asked for even when the
    // request is turned down below.
    currentAssetBundleTarget = assetBundleName;
    if (assetBundleName.empty()) {
        engine::Log("sceneName empty.");
        co_return;
    }
    std::error_code error;
    if (!std::filesystem::is_directory(DirectoryHelper::localAssetPath(), error)) {
        engine::Log("bundlePath does not exist");
        co_return;
    }
    const auto& local = localAssetBundleList();
    auto found = std::find_if(local.begin(), local.end(), [&](const auto& e) { return e->name == assetBundleName; });
    // An unknown name and a listed bundle whose file is missing look the same to the user: both
    // show the message and end the task.
    if (found == local.end() || !LocalFileExists((*found)->file)) {
        SetARMessage(true, "This experience will be available soon.");
        co_return;
    }
    const std::shared_ptr<AssetBundleData> entry = *found;  // the list may change while this task waits
    // The samples book may open any local experience. For other books the entry must list the
    // current book among its dependees.
    if (BookInfoView::currentBookID != Constant::SamplesBookID && !Contains(entry->dependees, BookInfoView::currentBookID)) {
        SetARMessage(true, "Sorry but this experience is not found in this book.");
        co_return;
    }

    const std::vector<std::string> needed = EachOnce(entry->dependencies);
    // The loop walks a returned list of its own, so unloading inside it does not disturb the
    // iteration. Dependencies already open are kept for reuse; the requested bundle, if open and
    // not among them, is closed here and opened afresh below.
    for (const auto& bundle : AllLoadedAssetBundlesList())
        if (!Contains(needed, bundle->name())) bundle->Unload(true);
    for (const std::string& dependency : needed) {
        if (IsLoaded(dependency)) continue;
        LoadLocalAssetBundleHandler open(dependency);
        co_await open;
        // The pause follows only dependencies opened here: with three needed and one already
        // loaded, it adds about 0.2 seconds.
        co_await engine::RealSeconds(0.1f);
    }

    LoadLocalAssetBundleHandler open(entry->file);
    co_await open;
    std::shared_ptr<engine::AssetBundle> bundle = open.assetBundle();
    if (!bundle) {
        // Damaged, truncated or of a newer format: the redownload button stays to fetch it again.
        SetARMessage(true, "This experience will be available soon.");
        co_return;
    }
    // Set before the scenes load, so UnloadTrackedARScene can reach the bundle while loading is
    // still under way.
    currentAssetBundleScene = bundle;
    // From here until Finished, leaving the task by any route unloads the bundle, including
    // destruction of the task while it waits for a scene.
    UnloadUnlessFinished unloadIfStopped(bundle);
    const auto mode = isAdditiveScene ? engine::LoadSceneMode::Additive : engine::LoadSceneMode::Single;
    for (const std::string& scenePath : bundle->GetAllScenePaths()) {
        engine::SceneLoadOperation load = engine::SceneManager::LoadSceneAsync(engine::BundleIndex::SceneName(scenePath), mode);
        co_await load;
    }
    // Must come after the last scene has loaded: earlier, a stopped load would leave its bundle
    // open; left out, the bundle would be unloaded as soon as the task ends.
    unloadIfStopped.Finished();
    SetARMessage(false, "");
}

void AssetBundleManager::UnloadTrackedARScene() {
    if (engine::SceneManager::GetSceneByName(GameManager::currentSceneName))
        engine::SceneManager::UnloadSceneAsync(GameManager::currentSceneName);
    // The isLoaded test matters because the bundle can have been unloaded elsewhere, by the guard
    // or by CheckAssetBundle making room for the next experience, while this pointer still refers
    // to it.
    if (currentAssetBundleScene && currentAssetBundleScene->isLoaded()) currentAssetBundleScene->Unload(true);
}

void AssetBundleManager::UnloadAllLoadedAssetBundles() { engine::AssetBundle::UnloadAllAssetBundles(true); }

std::shared_ptr<engine::AudioClip> AssetBundleManager::LoadAudioClipfromCurrentBundle(const std::string& name) {
    // Every loaded bundle is asked, dependencies included, and the first that has a clip of this
    // name wins. Without a match the result is null.
    for (const auto& bundle : engine::AssetBundle::GetAllLoadedAssetBundles())
        if (auto clip = bundle->LoadAsset<engine::AudioClip>(name)) return clip;
    return nullptr;
}
