/*
 * Builds scene objects, attaches their components and announces them to the current World, which
 * also carries out creation and destruction. Whether an object is active follows from its own flag
 * and its parent's result, so a change runs down the tree from parent to child through the
 * transforms, as a move to another scene does. Delayed destruction runs as a frame task started on
 * the object's transform.
 */
#include "platform/engine/SceneObject.h"

#include "platform/engine/Log.h"
#include "platform/engine/TypeRegistry.h"
#include "platform/engine/World.h"

namespace engine {

// The transform is added by hand and not through Attach, so OnComponentAdded is not called for it.
// components_ owns it; transform_ is a plain pointer to the same object.
SceneObject::SceneObject(std::string objectName, Scene* scene) : name(std::move(objectName)), scene_(scene) {
    auto transform = std::make_unique<Transform>();
    transform->owner_ = this;
    transform->type_ = TypeRegistry::Global().Find(typeid(Transform));
    transform_ = transform.get();
    components_.push_back(std::move(transform));
}

SceneObject::~SceneObject() = default;

// Owner, hooks and type are set, and the component is in the list, before OnComponentAdded, so
// code run from there can already reach the object and find the component on it.
void SceneObject::Attach(std::unique_ptr<Component> component, std::type_index type, unsigned char frameHooks) {
    Component& c = *component;
    c.owner_ = this;
    c.frameHooks_ = frameHooks;
    c.type_ = TypeRegistry::Global().Find(type);
    components_.push_back(std::move(component));
    World::Current().OnComponentAdded(c);
}

Component* SceneObject::AddComponent(std::string_view typeName) {
    const TypeInfo* info = TypeRegistry::Global().Find(typeName);
    if (!info || !info->create) {
        LogError("AddComponent: no component type named '" + std::string(typeName) + "' (on '" + name + "')");
        return nullptr;
    }
    auto component = info->create();
    Component* raw = component.get();
    Attach(std::move(component), info->type, info->frameHooks);
    return raw;
}

Component* SceneObject::GetComponent(std::string_view typeName) const {
    for (const auto& c : components_)
        for (const TypeInfo* t = c->type(); t; t = t->base)
            if (t->name == typeName) return c.get();
    return nullptr;
}

void SceneObject::SetActive(bool value) {
    if (activeSelf_ == value) return;
    activeSelf_ = value;
    UpdateActiveInHierarchy();
}

void SceneObject::UpdateActiveInHierarchy() {
    const Transform* parent = transform_->parent();
    // Uses the parent's stored result, so the parent must be updated first: an object whose own
    // flag is on gets false under an inactive parent.
    const bool now = activeSelf_ && (!parent || parent->sceneObject().activeInHierarchy_);
    // An unchanged result leaves everything below unchanged too, so the walk can end here.
    if (now == activeInHierarchy_) return;
    activeInHierarchy_ = now;
    if (World::HasCurrent())
        for (size_t i = 0; i < components_.size(); ++i)
            if (components_[i].get() != transform_) World::Current().RefreshEnabled(*components_[i]);
    for (Transform* child : transform_->children()) child->sceneObject().UpdateActiveInHierarchy();
}

void SceneObject::MoveToScene(Scene* scene) {
    scene_ = scene;
    for (Transform* child : transform_->children()) child->sceneObject().MoveToScene(scene);
}

SceneObject& CreateObject(std::string name, Transform* parent) {
    return World::Current().CreateObject(std::move(name), parent);
}

void Destroy(SceneObject* object) {
    if (object) World::Current().Destroy(*object);
}

void Destroy(Component* component) {
    if (component) World::Current().Destroy(*component);
}

namespace {

// Waits the delay on the object's transform, then destroys the object.
FrameTask DestroyLater(Ref<SceneObject> object, float seconds) {
    co_await Seconds(seconds);
    // The Ref is read only after the wait, as the object may have been destroyed in the meantime.
    if (SceneObject* o = object.get()) World::Current().Destroy(*o);
}

}  // namespace

void Destroy(SceneObject* object, float seconds) {
    if (!object) return;
    if (seconds <= 0) return Destroy(object);
    object->transform().StartTask(DestroyLater(object, seconds));
}

SceneObject* FindObject(std::string_view name) {
    for (Scene* scene : World::Current().Scenes()) {
        for (Transform* root : scene->RootTransforms()) {
            // VisitSubtree cannot be cut short, so the first match is kept here and later ones are
            // passed over.
            SceneObject* found = nullptr;
            root->sceneObject().VisitSubtree(false, [&](const SceneObject& o) {
                if (!found && o.name == name && !o.IsDestroying()) found = const_cast<SceneObject*>(&o);
            });
            if (found) return found;
        }
    }
    return nullptr;
}

std::vector<SceneObject*> Scene::GetRootObjects() const {
    std::vector<SceneObject*> objects;
    for (Transform* t : roots_) objects.push_back(&t->sceneObject());
    return objects;
}

}  // namespace engine
