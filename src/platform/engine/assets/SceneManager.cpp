/*
 * Loads and unloads scenes as asynchronous operations. LoadSceneAsync looks up the source on the
 * calling thread, then posts a job that reads and parses the document and, for a bundle, prepares
 * its assets. The step that follows on the main thread adopts those assets, waits for their
 * pictures to be uploaded and ends in FinishLoad, which makes the scene. The shared SceneLoadState
 * links this chain to the operation the caller holds, and carries the new scene's handle back to
 * it.
 */
#include "platform/engine/assets/SceneManager.h"


#include <nlohmann/json.hpp>

#include "platform/engine/Log.h"
#include "platform/engine/Resources.h"
#include "platform/engine/SceneDocument.h"
#include "platform/engine/World.h"
#include "platform/engine/assets/AssetBundle.h"
#include "platform/engine/assets/AssetSystem.h"
#include "platform/engine/assets/BundleArchive.h"
#include "platform/engine/render/Sprite.h"
#include "platform/engine/render/Texture2D.h"

namespace engine {
namespace {

/// Where a scene's document comes from: a loaded bundle, or the resources.
struct SceneSource {
    // Null means that the scene comes from the resources. When set, it keeps the bundle object
    // alive while the load is under way, though not its loaded state.
    std::shared_ptr<AssetBundle> bundle;
    std::string path;  // inside the bundle, or under the resources folder
    std::string Describe() const { return bundle ? "asset bundle '" + bundle->name() + "'" : Resources::Path(path); }
};

// Loaded bundles are searched before the resources, and the first match wins. A bundle scene at
// "levels/town.json" answers to that full path or to "town"; in the resources "town" means
// "scenes/town.json".
std::optional<SceneSource> FindSceneSource(const std::string& sceneName) {
    for (const auto& bundle : AssetBundle::GetAllLoadedAssetBundles())
        for (const std::string& path : bundle->GetAllScenePaths())
            if (path == sceneName || BundleIndex::SceneName(path) == sceneName) return SceneSource{bundle, path};
    const std::string path = "scenes/" + sceneName + ".json";
    // The name becomes part of a file path, so one such as "../town" is refused before the
    // resources are asked.
    if (BundleIndex::IsSafePath(sceneName) && Resources::Exists(path)) return SceneSource{nullptr, path};
    return std::nullopt;
}

/// The worker's part: the document's bytes, parsed.
Result<std::shared_ptr<Json>> ReadScene(const SceneSource& source) {
    using R = Result<std::shared_ptr<Json>>;
    std::string text;
    if (source.bundle) {
        auto bytes = source.bundle->archive()->Read(source.path);
        if (!bytes) return R::Fail(bytes.error());
        text.assign(bytes.value().begin(), bytes.value().end());
    } else {
        auto read = Resources::ReadText(source.path);
        if (!read) return R::Fail("cannot read " + Resources::Path(source.path));
        text = std::move(*read);
    }
    // Parsing without exceptions leaves a discarded value for bad text, which becomes a failure
    // that FinishLoad can log.
    auto document = std::make_shared<Json>(Json::parse(text, nullptr, false));
    if (document->is_discarded()) return R::Fail(source.path + ": not valid JSON");
    return R::Ok(std::move(document));
}

// The pictures among prepared assets, for uploading before the scene appears.
std::vector<std::shared_ptr<Texture>> TexturesOf(const std::vector<AssetBundle::Prepared>& prepared) {
    std::vector<std::shared_ptr<Texture>> textures;
    for (const auto& p : prepared) {
        if (auto texture = std::dynamic_pointer_cast<Texture>(p.asset)) textures.push_back(std::move(texture));
        // A prepared sprite is not a texture itself, but the picture it shows needs uploading too.
        // A texture that is also prepared on its own can then appear twice in the list.
        if (auto sprite = std::dynamic_pointer_cast<Sprite>(p.asset); sprite && sprite->texture)
            textures.push_back(sprite->texture);
    }
    return textures;
}

void FinishLoad(const std::string& sceneName, LoadSceneMode mode, const SceneSource& source,
                const Result<std::shared_ptr<Json>>& read, SceneLoadState& state) {
    // Set before any check, so every early return below still leaves a finished operation. Its
    // handle stays 0 then, and scene() gives nullptr.
    state.progress = 1;
    state.done = true;
    const std::string failed = "scene '" + sceneName + "' was not loaded from " + source.Describe() + ": ";
    if (!read) return LogError(failed + read.error());
    // The bundle can be unloaded between the call and this step, since the load holds only the
    // object, so it has to be asked again here.
    if (source.bundle && !source.bundle->isLoaded()) return LogError(failed + "the bundle was unloaded meanwhile");
    World& world = World::Current();
    // Copied before the new scene exists, so that Single mode can close exactly the scenes that
    // were open and not the new one.
    const std::vector<Scene*> before = world.Scenes();
    Scene* scene = LoadSceneDocument(*read.value(), sceneName,
                                     source.bundle ? static_cast<AssetSource*>(source.bundle.get()) : Resources::assetSource().get());
    if (!scene) return LogError(failed + "its document does not load");
    if (source.bundle) source.bundle->AddLoadedScene(scene->handle());
    if (mode == LoadSceneMode::Single) {
        // The old scenes go only after the new one has loaded, so a failed load leaves them open.
        // In the other mode they stay, and the active scene is not changed here.
        for (Scene* open : before) world.UnloadScene(*open);
        world.SetActiveScene(*scene);
    }
    state.sceneHandle = scene->handle();
}

}  // namespace

// Looks the scene up by handle instead of keeping a pointer, which would dangle once the scene is
// unloaded. A closed scene is no longer found and gives nullptr.
Scene* SceneLoadOperation::scene() const {
    if (!World::HasCurrent() || load_->sceneHandle == 0) return nullptr;
    for (Scene* open : World::Current().Scenes())
        if (open->handle() == load_->sceneHandle) return open;
    return nullptr;
}

SceneLoadOperation SceneManager::LoadSceneAsync(std::string sceneName, LoadSceneMode mode) {
    auto state = std::make_shared<SceneLoadState>();
    SceneLoadOperation operation(state);
    std::optional<SceneSource> source = FindSceneSource(sceneName);
    if (!source) {
        LogError("scene '" + sceneName + "' cannot be loaded: no loaded asset bundle and no built-in resource holds it");
        // Nothing was posted that could finish the operation later, so it is finished here, and
        // code waiting for it does not hang.
        operation.Finish();
        return operation;
    }
    // The worker reads the document and decodes the pictures and sounds it names;
    // the main thread uploads those pictures over as many frames as they need,
    // then makes every object of the scene in one frame.
    World::Current().System<AssetSystem>().worker().Post(
        [sceneName, mode, source = *source, state]() -> AssetWorker::Completion {
            // Both results sit behind shared pointers because std::function copies what it holds:
            // a copy of the step then shares the document and the asset list instead of
            // duplicating them.
            auto read = std::make_shared<Result<std::shared_ptr<Json>>>(ReadScene(source));
            auto prepared = std::make_shared<std::vector<AssetBundle::Prepared>>();
            // Only a bundle scene that was read has its assets prepared here. Otherwise the list
            // stays empty, and so does the list of textures to upload.
            if (*read && source.bundle) *prepared = source.bundle->PrepareAssetsOf(*read->value());
            return [sceneName, mode, source, state, read, prepared] {
                // Adoption comes before FinishLoad, which passes the same bundle to
                // LoadSceneDocument as the source of the scene's assets.
                if (source.bundle) source.bundle->Adopt(*prepared);
                World::Current().System<AssetSystem>().FinishAfterUpload(
                    TexturesOf(*prepared), [sceneName, mode, source, state, read] { FinishLoad(sceneName, mode, source, *read, *state); });
            };
        },
        [sceneName, mode, source = *source, state](const std::string& reason) {
            // An exception in the job ends in FinishLoad as well, as a failed read, so the reason
            // is logged and the operation still becomes done.
            FinishLoad(sceneName, mode, source, Result<std::shared_ptr<Json>>::Fail(reason), *state);
        });
    return operation;
}

AsyncOperation SceneManager::UnloadSceneAsync(std::string_view sceneName) {
    if (Scene* scene = GetSceneByName(sceneName)) return UnloadSceneAsync(*scene);
    LogWarning("scene '" + std::string(sceneName) + "' cannot be unloaded: no open scene has that name");
    return AsyncOperation::Finished();
}

AsyncOperation SceneManager::UnloadSceneAsync(Scene& scene) {
    // Guards against a second request for a scene whose unloading has begun; the caller gets an
    // operation that is already finished.
    if (!scene.isLoaded()) {
        LogWarning("scene '" + scene.name() + "' cannot be unloaded: it is being unloaded already");
        return AsyncOperation::Finished();
    }
    World& world = World::Current();
    world.UnloadScene(scene);
    AsyncOperation operation;
    // The unload is requested at once, but the operation is handed to AssetSystem to finish at the
    // next frame, so a caller does not see it done straight away.
    world.System<AssetSystem>().FinishAtNextFrame(operation);
    return operation;
}

Scene* SceneManager::GetSceneByName(std::string_view sceneName) { return World::Current().FindScene(sceneName); }

}  // namespace engine
