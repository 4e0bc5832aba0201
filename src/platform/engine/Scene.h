#pragma once
// An open scene: a name and its root objects in order.
#include <atomic>
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

class SceneObject;
class Transform;

class Scene {
public:
    explicit Scene(std::string sceneName) : name_(std::move(sceneName)), handle_(NextHandle()) {}

    const std::string& name() const { return name_; }
    /// Unique for the life of the process: tells apart scenes of the same name.
    std::uint64_t handle() const { return handle_; }
    /// False once the scene has been unloaded.
    bool isLoaded() const { return loaded_; }
    /// Game time when the scene was made.
    double loadTime() const { return loadTime_; }
    /// The root objects, in order.
    std::vector<SceneObject*> GetRootObjects() const;
    /// The root transforms in order (the engine's own list).
    std::vector<Transform*>& RootTransforms() { return roots_; }

private:
    friend class World;
    static std::uint64_t NextHandle() {
        static std::atomic<std::uint64_t> next{1};
        return next++;
    }
    std::string name_;
    std::uint64_t handle_;
    bool loaded_ = true;
    double loadTime_ = 0;
    std::vector<Transform*> roots_;
};

}  // namespace engine
