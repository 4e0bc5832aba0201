#pragma once
// A scene object: a name, an active flag, a layer, a transform and components.
// It belongs to one scene; objects are made and destroyed through the World.
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/Transform.h"

namespace engine {

class Scene;

class SceneObject final : public Object {
public:
    ~SceneObject() override;

    std::string name;
    int layer = 0;
    std::string tag = "Untagged";

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    /// Activates or deactivates the object; OnEnable / OnDisable run on every
    /// component whose active-and-enabled state changes, in hierarchy order.
    void SetActive(bool value);
    bool CompareTag(std::string_view t) const { return tag == t; }

    Transform& transform() const { return *transform_; }
    Scene* scene() const { return scene_; }

    /// Adds a component of type T (its Awake and OnEnable run now when active).
    template <class T>
    T* AddComponent() {
        auto component = std::make_unique<T>();
        T* raw = component.get();
        Attach(std::move(component), typeid(T), Component::FrameHooksOf<T>());
        return raw;
    }
    /// Adds a component of a registered type by name; nullptr (and an error line) if unknown.
    Component* AddComponent(std::string_view typeName);

    template <class T>
    T* GetComponent() const {
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> found;
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) found.push_back(t);
        return found;
    }
    /// The first T on this object or below it, depth first.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        auto all = GetComponentsInChildren<T>(includeInactive);
        return all.empty() ? nullptr : all.front();
    }
    /// Every T on this object and below it, depth first.
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> found;
        VisitSubtree(includeInactive, [&](const SceneObject& o) {
            for (const auto& c : o.components_)
                if (auto* t = dynamic_cast<T*>(c.get())) found.push_back(t);
        });
        return found;
    }
    /// The first T on this object or its ancestors.
    template <class T>
    T* GetComponentInParent() const {
        for (const Transform* t = transform_; t; t = t->parent())
            if (T* found = t->sceneObject().GetComponent<T>()) return found;
        return nullptr;
    }
    /// The first component whose registered type is, or derives from, the named type.
    Component* GetComponent(std::string_view typeName) const;
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    /// Calls visit on this object and each descendant, depth first.
    template <class F>
    void VisitSubtree(bool includeInactive, F&& visit) const {
        if (!includeInactive && !activeInHierarchy_) return;
        visit(*this);
        for (Transform* child : transform_->children()) child->sceneObject().VisitSubtree(includeInactive, visit);
    }

private:
    friend class World;
    friend class Transform;
    SceneObject(std::string objectName, Scene* scene);
    void Attach(std::unique_ptr<Component> component, std::type_index type, unsigned char frameHooks);
    void MoveToScene(Scene* scene);
    void UpdateActiveInHierarchy();

    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    Scene* scene_ = nullptr;
    Transform* transform_ = nullptr;
    std::vector<std::unique_ptr<Component>> components_;
};

/// Makes an object in the current world's active scene, under parent when given.
SceneObject& CreateObject(std::string name, Transform* parent = nullptr);
/// Destroys an object (with its children) or a component at the end of the frame.
void Destroy(SceneObject* object);
void Destroy(Component* component);
/// Destroys it after the given seconds of game time.
void Destroy(SceneObject* object, float seconds);
/// The first active object of that name in any open scene, in hierarchy order.
SceneObject* FindObject(std::string_view name);

}  // namespace engine
