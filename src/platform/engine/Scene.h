#pragma once
// An open scene: a name and its root objects in order.
#include <string>
#include <vector>

namespace engine {

class SceneObject;
class Transform;

class Scene {
public:
    explicit Scene(std::string sceneName) : name_(std::move(sceneName)) {}

    const std::string& name() const { return name_; }
    /// False once the scene has been unloaded.
    bool isLoaded() const { return loaded_; }
    /// The root objects, in order.
    std::vector<SceneObject*> GetRootObjects() const;
    /// The root transforms in order (the engine's own list).
    std::vector<Transform*>& RootTransforms() { return roots_; }

private:
    friend class World;
    std::string name_;
    bool loaded_ = true;
    std::vector<Transform*> roots_;
};

}  // namespace engine
