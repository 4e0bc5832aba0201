/*
 * Switches objects on and off through the single-object SetShown, which the list forms and
 * ShowOnly call per element, so its skipping of empty references covers them as well.
 */
#include "lessons/common/ObjectSwitch.h"

void ObjectSwitch::SetShown(const ObjectRef& object, bool shown) {
    if (engine::SceneObject* o = object.get()) o->SetActive(shown);
}

void ObjectSwitch::SetShown(std::initializer_list<ObjectRef> objects, bool shown) {
    for (const ObjectRef& o : objects) SetShown(o, shown);
}

void ObjectSwitch::SetShown(const std::vector<ObjectRef>& objects, bool shown) {
    for (const ObjectRef& o : objects) SetShown(o, shown);
}

void ObjectSwitch::ShowOnly(const std::vector<ObjectRef>& objects, std::size_t index) {
    for (std::size_t i = 0; i < objects.size(); ++i) SetShown(objects[i], i == index);
}

// Asks for the state in the hierarchy, so an object switched on under an inactive parent counts as
// not shown; an empty reference does too.
bool ObjectSwitch::Shown(const ObjectRef& object) {
    const engine::SceneObject* o = object.get();
    return o && o->activeInHierarchy();
}
