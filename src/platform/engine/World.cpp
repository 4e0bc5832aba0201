/*
 * Owns the scenes and objects of the running program and drives them frame by frame. Components
 * get Awake and OnEnable when their object is active, Start at the next pass over the waiting
 * ones, and then the per-frame hooks. Destroying only marks and queues; the hooks and the freeing
 * follow in FlushDestroyed at the end of the frame, so pointers remain usable until then. A
 * LoadBatch holds activation back until everything in it has been built. Three flags on each
 * component (awoken, enabled, started) decide which hooks are still due.
 */
#include "platform/engine/World.h"

#include <algorithm>
#include <cassert>
#include <exception>

#include "platform/engine/Log.h"

namespace engine {
namespace {

// The one live World, set by the constructor and cleared last by the destructor, so hooks run
// during teardown can still reach it.
World* current = nullptr;

// A hook that throws is logged with its object's name; the frame goes on.
template <class F>
void CallHook(Component& c, const char* hook, F&& f) {
    try {
        f();
    } catch (const std::exception& e) {
        LogError(std::string(hook) + " of " + c.name() + " (" + c.TypeName() + ") failed: " + e.what());
    } catch (...) {
        LogError(std::string(hook) + " of " + c.name() + " (" + c.TypeName() + ") failed");
    }
}

}  // namespace

World::World(std::unique_ptr<Clock> clock) : clock_(std::move(clock)), tasks_(std::make_unique<TaskScheduler>()) {
    assert(!current && "only one World may exist at a time");
    current = this;
    // Starting from the clock's present value makes the first frame's delta cover only the time
    // since construction.
    lastRealTime_ = clock_->Now();
    time_.unscaledTime = lastRealTime_;
}

World::~World() {
    // Only roots are named, as Destroy marks their descendants too.
    for (auto& object : objects_)
        if (!object->transform().parent()) Destroy(*object);
    // The teardown hooks run while tasks and systems still exist. After that the tasks go, then
    // the systems from last to first, so a later system may rely on an earlier one until its end.
    FlushDestroyed();
    tasks_.reset();
    while (!systems_.empty()) systems_.pop_back();
    current = nullptr;
}

World& World::Current() {
    assert(current && "no World exists");
    return *current;
}

bool World::HasCurrent() { return current != nullptr; }

// ---- scenes ------------------------------------------------------------------

Scene& World::CreateScene(std::string name) {
    scenes_.push_back(std::make_unique<Scene>(std::move(name)));
    scenes_.back()->loadTime_ = time_.time;
    if (!activeScene_) activeScene_ = scenes_.back().get();
    return *scenes_.back();
}

Scene* World::FindScene(std::string_view name) const {
    for (const auto& s : scenes_)
        if (s->loaded_ && s->name() == name) return s.get();
    return nullptr;
}

Scene& World::activeScene() {
    if (!activeScene_ || !activeScene_->loaded_) {
        // Cleared first so that CreateScene below, which fills only an empty slot, makes the new
        // scene the active one.
        activeScene_ = nullptr;
        for (auto& s : scenes_)
            if (s->loaded_) { activeScene_ = s.get(); break; }
        if (!activeScene_) CreateScene("Untitled");
    }
    return *activeScene_;
}

void World::SetActiveScene(Scene& scene) { activeScene_ = &scene; }

void World::UnloadScene(Scene& scene) {
    if (!scene.loaded_) return;
    // Hides the scene from lookups at once. The Scene itself stays in scenes_ until FlushDestroyed
    // has removed its objects, and Destroy leaves roots_ unchanged during the loop below.
    scene.loaded_ = false;
    for (Transform* root : scene.roots_) Destroy(root->sceneObject());
    unloadedScenes_.push_back(&scene);
    if (activeScene_ == &scene) activeScene_ = nullptr;
}

std::vector<Scene*> World::Scenes() const {
    std::vector<Scene*> open;
    for (const auto& s : scenes_)
        if (s->loaded_) open.push_back(s.get());
    return open;
}

// ---- objects -----------------------------------------------------------------

SceneObject& World::CreateObject(std::string name, Transform* parent, Scene* scene) {
    // A parent decides the scene and overrides the scene argument; with neither, the active scene
    // is used.
    Scene* target = parent ? parent->sceneObject().scene() : (scene ? scene : &activeScene());
    objects_.push_back(std::unique_ptr<SceneObject>(new SceneObject(std::move(name), target)));
    SceneObject& object = *objects_.back();
    if (parent) {
        object.transform_->parent_ = parent;
        parent->children_.push_back(object.transform_);
    } else {
        target->roots_.push_back(object.transform_);
    }
    object.UpdateActiveInHierarchy();
    return object;
}

void World::MarkDestroying(SceneObject& object) {
    object.MarkDestroying();
    for (auto& c : object.components_) c->MarkDestroying();
    // A child already being destroyed was marked together with its subtree, so it is passed over.
    for (Transform* child : object.transform().children())
        if (!child->sceneObject().IsDestroying()) MarkDestroying(child->sceneObject());
}

void World::Destroy(SceneObject& object) {
    if (object.IsDestroying()) return;
    MarkDestroying(object);
    destroyedObjects_.push_back(&object);
}

void World::Destroy(Component& component) {
    if (dynamic_cast<Transform*>(&component)) {
        LogError("Destroy: the transform of '" + component.name() + "' cannot be removed; destroy the object instead");
        return;
    }
    if (component.IsDestroying()) return;
    // The component stays in its object and in the frame lists until FlushDestroyed; the mark
    // alone makes the walks skip it.
    component.MarkDestroying();
    destroyedComponents_.push_back(&component);
}

// Objects are appended to objects_, so those from this index on belong to the batch.
World::LoadBatch::LoadBatch(World& world) : world_(world), firstObject_(world.objects_.size()) {
    ++world_.loadBatchDepth_;
}

void World::LoadBatch::Abandon() { abandoned_ = true; }

World::LoadBatch::~LoadBatch() {
    --world_.loadBatchDepth_;
    if (abandoned_) {
        // Nothing of the batch has run a hook: unlink and free it at once.
        std::vector<SceneObject*> made;
        for (size_t i = firstObject_; i < world_.objects_.size(); ++i) made.push_back(world_.objects_[i].get());
        // All are marked before any is detached, because the test below uses the mark to tell a
        // parent inside the batch from one outside.
        for (SceneObject* o : made) {
            o->MarkDestroying();
            for (auto& c : o->components_) c->MarkDestroying();
        }
        // Only the tops of the batch are unlinked, from a surviving parent or from their scene.
        // The rest disappear along with their parents.
        for (SceneObject* o : made)
            if (!o->transform().parent() || !o->transform().parent()->sceneObject().IsDestroying())
                o->transform().DetachFromParent();
        // The frame lists hold plain pointers, so they must be emptied of these components before
        // resize frees them.
        world_.DropDestroyingComponents();
        world_.objects_.resize(firstObject_);
        return;
    }
    // Only the outermost batch activates. If it began at index 10 and an inner one at 14, with 20
    // objects at the end, the outer one covers 10 to 19 and so the inner objects too.
    if (world_.loadBatchDepth_ > 0) return;
    // Both loops use indexes and read the size again, as an Awake may add objects or components
    // and make the vectors move.
    for (size_t i = firstObject_; i < world_.objects_.size(); ++i) {
        SceneObject* o = world_.objects_[i].get();
        for (size_t k = 0; k < o->components_.size(); ++k) {
            Component& c = *o->components_[k];
            // Checked for each component, since an earlier hook may have switched the object off
            // or destroyed something.
            if (&c != o->transform_ && o->activeInHierarchy() && !c.IsDestroying()) world_.Activate(c);
        }
    }
}

// ---- lifecycle ---------------------------------------------------------------

void World::OnComponentAdded(Component& c) {
    components_.push_back(&c);
    if (c.frameHooks_ & kUpdateHook) updaters_.push_back(&c);
    if (c.frameHooks_ & kLateUpdateHook) lateUpdaters_.push_back(&c);
    if (c.frameHooks_ & kFixedUpdateHook) fixedUpdaters_.push_back(&c);
    // Within a batch this is left to the LoadBatch destructor; on an inactive object it waits
    // until RefreshEnabled finds the object active.
    if (loadBatchDepth_ == 0 && c.sceneObject().activeInHierarchy()) Activate(c);
}

void World::Activate(Component& c) {
    if (!c.awoken_) {
        // Set before the call, so that an Awake which leads back here does not run a second time.
        // Awake does not depend on IsEnabled: a disabled component on an active object gets it
        // too.
        c.awoken_ = true;
        CallHook(c, "Awake", [&] { c.Awake(); });
    }
    // Reads the state afresh, because Awake may have disabled or destroyed the component.
    RefreshEnabled(c);
}

void World::RefreshEnabled(Component& c) {
    if (c.IsDestroying()) return;
    if (!c.awoken_) {
        if (loadBatchDepth_ == 0 && c.sceneObject().activeInHierarchy()) Activate(c);
        return;
    }
    const bool want = c.sceneObject().activeInHierarchy() && c.IsEnabled();
    // enabledCalled_ records that OnEnable has run without its OnDisable, which keeps the two
    // strictly paired however often this is called.
    if (want && !c.enabledCalled_) {
        c.enabledCalled_ = true;
        CallHook(c, "OnEnable", [&] { c.OnEnable(); });
        // Enabling, disabling and enabling again before Start queues the component twice; the
        // started_ check in RunPendingStarts drops the second entry.
        if (!c.started_) pendingStart_.push_back(&c);
    } else if (!want && c.enabledCalled_) {
        Deactivate(c);
    }
}

void World::Deactivate(Component& c) {
    if (!c.enabledCalled_) return;
    c.enabledCalled_ = false;
    CallHook(c, "OnDisable", [&] { c.OnDisable(); });
}

void World::RunPendingStarts() {
    while (!pendingStart_.empty()) {
        std::vector<Component*> batch;
        // A Start may enable further components, which join the emptied list and are handled by
        // the next round of the loop.
        batch.swap(pendingStart_);
        for (Component* c : batch) {
            // A component disabled while waiting is dropped here and queued again by
            // RefreshEnabled when it is next enabled.
            if (c->started_ || c->IsDestroying() || !c->enabledCalled_) continue;
            c->started_ = true;
            CallHook(*c, "Start", [&] { c->Start(); });
        }
    }
}

void World::DropDestroyingComponents() {
    auto dying = [](Component* c) { return c->IsDestroying(); };
    for (auto* list : {&components_, &updaters_, &lateUpdaters_, &fixedUpdaters_, &pendingStart_})
        std::erase_if(*list, dying);
}

// Walks by index: a hook may add components, which join the end of the list.
template <class Hook>
void World::ForEachRunning(const std::vector<Component*>& list, Hook hook) {
    // Components added by a hook are reached but skipped, as they have not started. One added
    // during Update gets its Start early in the next frame.
    for (size_t i = 0; i < list.size(); ++i) {
        Component* c = list[i];
        if (!c->started_ || !c->enabledCalled_ || c->IsDestroying()) continue;
        hook(*c);
    }
}

void World::FlushDestroyed() {
    // Hooks may destroy more, so this repeats until both queues are empty. Each round swaps the
    // queues out first, and new requests go to the next round.
    while (!destroyedObjects_.empty() || !destroyedComponents_.empty()) {
        std::vector<Component*> components;
        components.swap(destroyedComponents_);
        for (Component* c : components) {
            if (c->sceneObject().IsDestroying()) continue;  // goes with its object below
            Deactivate(*c);
            // A component that never had Awake gets no OnDestroy.
            if (c->awoken_) CallHook(*c, "OnDestroy", [&] { c->OnDestroy(); });
        }
        std::vector<SceneObject*> roots;
        roots.swap(destroyedObjects_);
        for (SceneObject* root : roots) {
            root->VisitSubtree(true, [&](const SceneObject& o) {
                for (auto& c : o.components_) {
                    if (c.get() == o.transform_) continue;
                    Deactivate(*c);
                    if (c->awoken_) CallHook(*c, "OnDestroy", [&] { c->OnDestroy(); });
                }
            });
        }
        // Tasks must stop while their owners still exist, before the objects are freed below.
        tasks_->StopTasksOfDestroyedOwners();
        for (SceneObject* root : roots) {
            Transform* parent = root->transform().parent();
            if (!parent || !parent->sceneObject().IsDestroying()) root->transform().DetachFromParent();
        }
        // Clears the plain pointers before the two erasures below free the components and objects
        // they point to.
        DropDestroyingComponents();
        for (Component* c : components) {
            if (c->sceneObject().IsDestroying()) continue;
            auto& list = c->sceneObject().components_;
            list.erase(std::remove_if(list.begin(), list.end(), [c](const auto& p) { return p.get() == c; }), list.end());
        }
        objects_.erase(std::remove_if(objects_.begin(), objects_.end(), [](const auto& o) { return o->IsDestroying(); }),
                       objects_.end());
    }
    // Scenes go last, once the objects that belonged to them are gone.
    for (Scene* s : unloadedScenes_)
        scenes_.erase(std::remove_if(scenes_.begin(), scenes_.end(), [s](const auto& p) { return p.get() == s; }),
                      scenes_.end());
    unloadedScenes_.clear();
}

// ---- the frame ---------------------------------------------------------------

void World::AdvanceClock() {
    // A target of 30 asks for steps of 1/30 s; zero or a negative target falls back to 60.
    clock_->NextFrame(1.0 / (targetFrameRate_ > 0 ? targetFrameRate_ : 60));
    const double now = clock_->Now();
    time_.unscaledDeltaTime = static_cast<float>(now - lastRealTime_);
    lastRealTime_ = now;
    time_.unscaledTime = now;
    // The cap applies before the scale: with a maximum of 0.1 and a scale of 0.5, a stall of 0.5 s
    // gives 0.05. The unscaled values keep the full 0.5.
    time_.deltaTime = std::min(time_.unscaledDeltaTime, time_.maximumDeltaTime) * time_.timeScale;
    time_.time += time_.deltaTime;
    // Moves a fifth of the way to the new delta: from 0.010 with a delta of 0.020 it becomes
    // 0.012. The first frame has no earlier value and takes its delta as it is, which is why
    // frameCount is raised only afterwards.
    time_.smoothDeltaTime =
        time_.frameCount == 0 ? time_.deltaTime : time_.smoothDeltaTime + (time_.deltaTime - time_.smoothDeltaTime) * 0.2f;
    ++time_.frameCount;
}

void World::RunFixedSteps() {
    // Time left over is carried to later frames: with steps of 0.02, a delta of 0.05 runs two
    // steps and keeps 0.01.
    fixedAccumulator_ += time_.deltaTime;
    // Bounds the catching up: a maximum delta of 0.25 with steps of 0.1 gives 2 + 1 = 3 steps at
    // most. The 1e-9 below keeps rounding from putting off a step that is due.
    const int maxSteps = static_cast<int>(time_.maximumDeltaTime / time_.fixedDeltaTime) + 1;
    for (int step = 0; step < maxSteps && fixedAccumulator_ + 1e-9 >= time_.fixedDeltaTime; ++step) {
        fixedAccumulator_ -= time_.fixedDeltaTime;
        time_.fixedTime += time_.fixedDeltaTime;
        time_.inFixedStep = true;
        ForEachRunning(fixedUpdaters_, [](Component& c) { CallHook(c, "FixedUpdate", [&] { c.FixedUpdate(); }); });
        for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->FixedStep(time_.fixedDeltaTime);
        time_.inFixedStep = false;
        tasks_->ResumePhysicsStep();
    }
    if (fixedAccumulator_ > time_.fixedDeltaTime) fixedAccumulator_ = 0;  // fell behind: drop the backlog
}

void World::RunFrame() {
    AdvanceClock();
    for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->BeginFrame();
    // Starts come before the fixed steps, and again after them, so that a component enabled during
    // a fixed step has started before Update.
    RunPendingStarts();
    RunFixedSteps();
    RunPendingStarts();
    ForEachRunning(updaters_, [](Component& c) { CallHook(c, "Update", [&] { c.Update(); }); });
    // Tasks resume after every Update, and LateUpdate follows the animation, so it sees the poses
    // of this frame.
    tasks_->ResumeFrame(time_.frameCount, time_.time, time_.unscaledTime);
    for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->Animate(time_.deltaTime);
    ForEachRunning(lateUpdaters_, [](Component& c) { CallHook(c, "LateUpdate", [&] { c.LateUpdate(); }); });
    for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->Render();
    tasks_->ResumeEndOfFrame();
    for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->EndFrame();
    FlushDestroyed();
}

void World::RunFrames(int count) {
    for (int i = 0; i < count && !quitRequested_; ++i) RunFrame();
}

void World::RunFor(double seconds) {
    // The small margin prevents an extra frame when summed steps end a rounding error short of the
    // target.
    const double end = clock_->Now() + seconds - 1e-9;
    while (clock_->Now() < end && !quitRequested_) RunFrame();
}

bool World::RunUntil(const std::function<bool()>& condition, double maxSeconds) {
    const double end = clock_->Now() + maxSeconds;
    // The condition is tested before the time limit: if it already holds no frame runs, and a
    // result reached in the last frame still counts.
    while (!condition()) {
        if (clock_->Now() >= end || quitRequested_) return false;
        RunFrame();
    }
    return true;
}

void World::SetPaused(bool paused) {
    // Goes through all components, including disabled ones and those that have not started, by
    // index because a hook may add more.
    for (size_t i = 0; i < components_.size(); ++i) {
        Component* c = components_[i];
        if (!c->IsDestroying()) CallHook(*c, "OnApplicationPause", [&] { c->OnApplicationPause(paused); });
    }
}

}  // namespace engine
