#pragma once
// Showing and hiding the editor-set objects of a page: one at a time out of a
// list, or a few at once. Missing references are skipped.
#include <cstddef>
#include <initializer_list>
#include <vector>

#include "platform/engine/Ref.h"
#include "platform/engine/SceneObject.h"

using ObjectRef = engine::Ref<engine::SceneObject>;

struct ObjectSwitch {
    /// Shows or hides one object.
    static void SetShown(const ObjectRef& object, bool shown);
    /// Shows or hides every object given.
    static void SetShown(std::initializer_list<ObjectRef> objects, bool shown);
    static void SetShown(const std::vector<ObjectRef>& objects, bool shown);
    /// Shows the object at index and hides the others (an index past the list hides all).
    static void ShowOnly(const std::vector<ObjectRef>& objects, std::size_t index);
    /// True when the object is active in the hierarchy.
    static bool Shown(const ObjectRef& object);
};
