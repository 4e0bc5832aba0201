#pragma once
// The world: open scenes and their objects, the frame loop, the clocks, frame
// tasks and the engine systems. One world is current at a time.
//
// A frame, in order:
//   1. clocks sampled; systems' BeginFrame (platform events, input, worker results)
//   2. pending Start hooks; physics steps as the clock asks, each: FixedUpdate,
//      systems' FixedStep, tasks waiting for a physics step
//   3. pending Start hooks; Update
//   4. tasks waiting for a frame, seconds or a condition
//   5. systems' Animate (animators); LateUpdate
//   6. systems' Render; tasks waiting for the end of the frame; systems' EndFrame
//   7. deferred destruction: OnDisable and OnDestroy, tasks ended, objects freed
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/engine/Clock.h"
#include "platform/engine/EngineSystem.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/TaskScheduler.h"
#include "platform/engine/Time.h"

namespace engine {

class World {
public:
    explicit World(std::unique_ptr<Clock> clock);
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    static World& Current();
    static bool HasCurrent();

    // Scenes.
    /// Opens an empty scene; the first one opened becomes the active scene.
    Scene& CreateScene(std::string name);
    Scene* FindScene(std::string_view name) const;
    /// New objects go to the active scene.
    Scene& activeScene();
    void SetActiveScene(Scene& scene);
    /// Destroys every object of the scene and closes it at the end of the frame.
    void UnloadScene(Scene& scene);
    std::vector<Scene*> Scenes() const;

    // Objects.
    SceneObject& CreateObject(std::string name, Transform* parent = nullptr, Scene* scene = nullptr);
    void Destroy(SceneObject& object);
    void Destroy(Component& component);
    /// While held, new components get no lifecycle hooks; when it ends they are
    /// woken together (documents and copies resolve references first).
    class LoadBatch {
    public:
        explicit LoadBatch(World& world);
        ~LoadBatch();
        LoadBatch(const LoadBatch&) = delete;
        LoadBatch& operator=(const LoadBatch&) = delete;
        /// Frees what was made in the batch instead of waking it (a failed load).
        void Abandon();

    private:
        World& world_;
        size_t firstObject_;
        bool abandoned_ = false;
    };

    // The frame.
    void RunFrame();
    void RunFrames(int count);
    /// Runs frames until this many seconds of real (clock) time have passed.
    void RunFor(double seconds);
    /// Runs frames until the condition holds or the seconds pass; true if it held.
    bool RunUntil(const std::function<bool()>& condition, double maxSeconds);
    /// Ends the loop after the current frame.
    void RequestQuit() { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }
    /// Sends OnApplicationPause to every component.
    void SetPaused(bool paused);

    TimeState& time() { return time_; }
    Clock& clock() { return *clock_; }
    TaskScheduler& tasks() { return *tasks_; }
    /// Frames per second the loop aims at; 0 or less: 60.
    void SetTargetFrameRate(int fps) { targetFrameRate_ = fps; }
    int targetFrameRate() const { return targetFrameRate_; }

    /// The engine system of type S, created on first use.
    template <class S>
    S& System() {
        auto it = systemIndex_.find(typeid(S));
        if (it != systemIndex_.end()) return static_cast<S&>(*systems_[it->second]);
        systems_.push_back(std::make_unique<S>());
        systemIndex_[typeid(S)] = systems_.size() - 1;
        return static_cast<S&>(*systems_.back());
    }
    template <class S>
    S* FindSystem() const {
        auto it = systemIndex_.find(typeid(S));
        return it == systemIndex_.end() ? nullptr : static_cast<S*>(systems_[it->second].get());
    }

    /// Every live object, in creation order.
    const std::vector<std::unique_ptr<SceneObject>>& objects() const { return objects_; }
    /// Number of live components (for tests and benchmarks).
    size_t componentCount() const { return components_.size(); }

private:
    friend class SceneObject;
    friend class Behaviour;

    // Lifecycle.
    void OnComponentAdded(Component& c);
    void Activate(Component& c);
    void Deactivate(Component& c);
    void RefreshEnabled(Component& c);
    void RunPendingStarts();
    template <class Hook>
    void ForEachRunning(const std::vector<Component*>& list, Hook hook);
    void DropDestroyingComponents();
    void FlushDestroyed();
    void MarkDestroying(SceneObject& object);
    void AdvanceClock();
    void RunFixedSteps();

    std::unique_ptr<Clock> clock_;
    std::unique_ptr<TaskScheduler> tasks_;
    std::vector<std::unique_ptr<Scene>> scenes_;
    Scene* activeScene_ = nullptr;
    std::vector<std::unique_ptr<SceneObject>> objects_;
    std::vector<Component*> components_;
    // The components overriding each frame hook, in the order they were added.
    std::vector<Component*> updaters_, lateUpdaters_, fixedUpdaters_;
    std::vector<Component*> pendingStart_;
    std::vector<SceneObject*> destroyedObjects_;
    std::vector<Component*> destroyedComponents_;
    std::vector<Scene*> unloadedScenes_;
    std::vector<std::unique_ptr<EngineSystem>> systems_;
    std::unordered_map<std::type_index, size_t> systemIndex_;
    TimeState time_;
    double lastRealTime_ = 0;
    double fixedAccumulator_ = 0;
    int targetFrameRate_ = 60;
    int loadBatchDepth_ = 0;
    bool quitRequested_ = false;
};

}  // namespace engine
