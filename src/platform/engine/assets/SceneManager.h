#pragma once
// Loading scenes by name, asynchronously: from the loaded asset bundles (a scene's
// name is its path's file name without the extension), else from the built-in
// resources ("scenes/<name>.json"). The document is read and parsed on the asset
// worker and its objects are made at the start of a later frame; they belong to
// the scene and go with it.
#include <string>
#include <string_view>

#include "platform/engine/AsyncOperation.h"
#include "platform/engine/assets/SceneLoadOperation.h"

namespace engine {

class Scene;

enum class LoadSceneMode {
    Single,    ///< the new scene replaces every open scene and becomes the active one
    Additive,  ///< the new scene is added to the open scenes
};

struct SceneManager {
    /// Starts loading the scene of that name. A name no loaded bundle and no
    /// built-in resource holds, or a document that does not load, ends the
    /// operation without a scene and with a log line; the open scenes stay.
    static SceneLoadOperation LoadSceneAsync(std::string sceneName, LoadSceneMode mode = LoadSceneMode::Single);
    /// Unloads the first open scene of that name: its objects are destroyed at
    /// the end of this frame and the operation is done at the start of the next.
    /// A name no open scene has gives a finished operation and a log line.
    static AsyncOperation UnloadSceneAsync(std::string_view sceneName);
    static AsyncOperation UnloadSceneAsync(Scene& scene);
    /// The first open scene of that name, or nullptr.
    static Scene* GetSceneByName(std::string_view sceneName);
};

}  // namespace engine
