#pragma once
// A world with the menu stack: the built-in menu templates plus a test's own.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/engine/SceneObject.h"
#include "platform/engine/Template.h"
#include "platform/engine/TypeRegistry.h"
#include "platform/engine/render/Screen.h"
#include "support/TestWorld.h"
#include "ui/MenuList.h"
#include "ui/MenuManager.h"
#include "ui/UiTypes.h"

class MenuFixture : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Screen::SetSize({1080, 1920});
        RegisterUiTypes(engine::TypeRegistry::Global());
    }

    /// The menu manager (which opens the background screen at once) with the
    /// built-in templates followed by extra ones.
    MenuManager& StartMenus(std::vector<std::shared_ptr<engine::Template>> extra = {}) {
        auto list = MenuSystem::MenuList::BuiltIn();
        for (auto& t : extra) list->menus.push_back(std::move(t));
        engine::SceneObject& object = engine::CreateObject("MenuManager");
        object.SetActive(false);  // so the list is in place before it wakes
        auto* manager = object.AddComponent<MenuManager>();
        manager->menuList = list;
        object.SetActive(true);
        return *manager;
    }

    /// A screen template: a canvas with the screen's component and one full-screen button.
    static std::shared_ptr<engine::Template> ScreenTemplate(const std::string& type, bool destroyWhenClosed,
                                                            bool disableMenusUnderneath) {
        using engine::Json;
        const Json stretched{{"type", "RectTransform"},
                             {"fields", {{"anchorMin", {0, 0}}, {"anchorMax", {1, 1}}, {"sizeDelta", {0, 0}}}}};
        const Json document{
            {"objects",
             {{{"name", type},
               {"components",
                {{{"type", "RectTransform"}},
                 {{"type", "Canvas"}},
                 {{"type", "CanvasGroup"}},
                 {{"type", type},
                  {"fields", {{"destroyWhenClosed", destroyWhenClosed}, {"disableMenusUnderneath", disableMenusUnderneath}}}}}},
               {"children",
                {{{"name", type + "Button"}, {"components", {stretched, {{"type", "Image"}}, {{"type", "Button"}}}}}}}}}}};
        return std::make_shared<engine::Template>(type, document);
    }

    /// The screen types from the bottom of the stack to the top.
    std::vector<std::string> StackNames() const {
        std::vector<std::string> names;
        if (MenuManager::Instance)
            for (const auto& menu : MenuManager::Instance->menuStack) names.push_back(menu ? menu->TypeName() : "(gone)");
        return names;
    }

    TestWorld test;
};
