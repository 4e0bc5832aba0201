#pragma once
// A component: behaviour attached to one scene object. The engine calls its
// lifecycle hooks in a fixed order (see World.h) and its event hooks as they occur.
#include <string>
#include <string_view>
#include <type_traits>

#include "platform/engine/Object.h"

namespace engine {

class SceneObject;
class Transform;
class TypeInfo;
class FrameTask;
class TaskRef;
class Collider;
struct Collision;

/// The per-frame hooks a component type overrides (the world calls no others).
enum FrameHook : unsigned char { kUpdateHook = 1, kLateUpdateHook = 2, kFixedUpdateHook = 4, kEveryFrameHook = 7 };

class Component : public Object {
public:
    ~Component() override;

    /// The scene object this component is attached to.
    SceneObject& sceneObject() const { return *owner_; }
    /// The transform of that object.
    Transform& transform() const;
    /// The object's name.
    const std::string& name() const;
    /// The registered type, or nullptr for a type that was never registered.
    const TypeInfo* type() const { return type_; }
    /// The registered type name (or the C++ type name when unregistered).
    std::string TypeName() const;

    /// Components without an enabled flag are always enabled.
    virtual bool IsEnabled() const { return true; }
    /// Enabled and its object active in the hierarchy.
    bool IsActiveAndEnabled() const;

    // Lifecycle hooks.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void FixedUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

    // Event hooks.
    /// The object's collider was tapped or clicked.
    virtual void OnMouseDown() {}
    /// A press that went down on the object's collider moved while still down.
    virtual void OnMouseDrag() {}
    /// The pointer moved onto / off the object's collider.
    virtual void OnMouseEnter() {}
    virtual void OnMouseExit() {}
    virtual void OnCollisionEnter(const Collision&) {}
    virtual void OnCollisionStay(const Collision&) {}
    virtual void OnCollisionExit(const Collision&) {}
    virtual void OnTriggerEnter(Collider&) {}
    virtual void OnTriggerStay(Collider&) {}
    virtual void OnTriggerExit(Collider&) {}
    /// Particles of a system on this object entered a trigger volume.
    virtual void OnParticleTrigger() {}
    /// The application was paused (true) or resumed (false).
    virtual void OnApplicationPause(bool paused) {}

    // Frame tasks owned by this component: they end when it is destroyed.
    /// Starts a task; it runs at once until its first wait.
    TaskRef StartTask(FrameTask task);
    /// Stops one task of this component.
    void StopTask(const TaskRef& task);
    /// Stops every task of this component.
    void StopAllTasks();

    // Delayed calls of an operation of this component by name.
    /// Calls the named operation after the given seconds of game time.
    void Invoke(const std::string& operation, float seconds);
    /// Cancels the pending calls of that operation.
    void CancelInvoke(const std::string& operation);
    /// Cancels every pending delayed call of this component.
    void CancelInvoke();
    /// True while a call of that operation is pending.
    bool IsInvoking(const std::string& operation) const;

    /// The frame hooks type T overrides: a hook still named through Component is the empty one.
    template <class T>
    static constexpr unsigned char FrameHooksOf();

private:
    friend class SceneObject;
    friend class World;
    SceneObject* owner_ = nullptr;
    const TypeInfo* type_ = nullptr;
    unsigned char frameHooks_ = kEveryFrameHook;
    bool awoken_ = false;
    bool enabledCalled_ = false;
    bool started_ = false;
};

template <class T>
constexpr unsigned char Component::FrameHooksOf() {
    using Hook = void (Component::*)();
    // A hook overridden as private cannot be named here: counted as overridden.
    constexpr bool update = !requires { requires std::is_same_v<decltype(&T::Update), Hook>; };
    constexpr bool lateUpdate = !requires { requires std::is_same_v<decltype(&T::LateUpdate), Hook>; };
    constexpr bool fixedUpdate = !requires { requires std::is_same_v<decltype(&T::FixedUpdate), Hook>; };
    return (update ? kUpdateHook : 0) | (lateUpdate ? kLateUpdateHook : 0) | (fixedUpdate ? kFixedUpdateHook : 0);
}

}  // namespace engine
