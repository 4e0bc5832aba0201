#pragma once
// The operation of loading a scene (SceneManager::LoadSceneAsync).
#include <cstdint>
#include <memory>

#include "platform/engine/AsyncOperation.h"

namespace engine {

class Scene;

/// The state of one scene load: the scene made, by handle (0: none).
struct SceneLoadState : OperationState {
    std::uint64_t sceneHandle = 0;
};

class SceneLoadOperation : public AsyncOperation {
public:
    explicit SceneLoadOperation(std::shared_ptr<SceneLoadState> state) : AsyncOperation(state), load_(std::move(state)) {}
    /// The loaded scene once done, while it is open; nullptr when the load failed.
    Scene* scene() const;

private:
    std::shared_ptr<SceneLoadState> load_;
};

}  // namespace engine
