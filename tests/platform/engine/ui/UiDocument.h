#pragma once
// Small builders of UI scene documents for the UI tests.
#include <string>
#include <utility>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "platform/engine/SceneDocument.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/render/Screen.h"

namespace uitest {

using engine::Json;

/// A RectTransform component.
inline Json Placed(Json anchorMin, Json anchorMax, Json size, Json position = {0, 0}, Json pivot = {0.5, 0.5}) {
    return {{"type", "RectTransform"},
            {"fields",
             {{"anchorMin", std::move(anchorMin)},
              {"anchorMax", std::move(anchorMax)},
              {"pivot", std::move(pivot)},
              {"anchoredPosition", std::move(position)},
              {"sizeDelta", std::move(size)}}}};
}
/// A rectangle of a size at the centre of its parent, moved by position.
inline Json Centred(Json size, Json position = {0, 0}) { return Placed({0.5, 0.5}, {0.5, 0.5}, std::move(size), std::move(position)); }
/// A rectangle covering its parent.
inline Json Stretched() { return Placed({0, 0}, {1, 1}, {0, 0}); }
/// A component of a type with fields.
inline Json Part(const std::string& type, Json fields = Json::object()) {
    return {{"type", type}, {"fields", std::move(fields)}};
}
/// An object with an id (also its name), components and children.
inline Json Node(const std::string& id, Json components, Json children = Json::array()) {
    return {{"id", id}, {"name", id}, {"components", std::move(components)}, {"children", std::move(children)}};
}
/// A screen-space canvas root.
inline Json CanvasObject(const std::string& id, int sortingOrder, Json children, Json extraComponents = Json::array()) {
    Json components = Json::array({{{"type", "RectTransform"}}, Part("Canvas", {{"sortingOrder", sortingOrder}})});
    for (auto& c : extraComponents) components.push_back(std::move(c));
    return Node(id, std::move(components), std::move(children));
}

/// Loads the objects into the active scene; the test fails when the document does not load.
inline void Load(Json objects) {
    engine::DocumentLoadOptions options;
    options.documentName = "ui-test.json";
    const auto result = engine::LoadDocument(Json{{"objects", std::move(objects)}}, options);
    for (const auto& e : result.errors) ADD_FAILURE() << e;
}

/// The component of type T on the named object (the test fails when missing).
template <class T>
T& Get(std::string_view objectName) {
    engine::SceneObject* o = engine::FindObject(objectName);
    T* c = o ? o->GetComponent<T>() : nullptr;
    if (!c) throw std::runtime_error("no such component on " + std::string(objectName));
    return *c;
}

}  // namespace uitest
