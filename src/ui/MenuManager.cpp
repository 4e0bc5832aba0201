/*
 * Keeps the open screens as a stack and decides which of them are active. A screen type is matched
 * to a template through the type registry, and the copy made from it is then pushed by OpenMenu.
 * Opening hides screens from the top down and closing shows them again by the same flag, so the
 * two walks must stay in step. Entries are weak: a screen can be destroyed while still listed, so
 * methods that walk or change the stack drop dead entries first.
 */
#include "ui/MenuManager.h"

#include <nlohmann/json.hpp>

#include "platform/engine/Log.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/TypeBuilder.h"
#include "platform/engine/input/Input.h"
#include "platform/engine/ui/Canvas.h"
#include "ui/BackgroundPanel.h"
#include "ui/Menu.h"

namespace {

/// True when the template's root object carries a component of the registered type (or one derived from it).
bool CarriesType(const engine::Template& prefab, const engine::TypeInfo& wanted) {
    // value() returns a copy, and binding it to a const reference keeps that copy alive to the end
    // of the function.
    const engine::Json& objects = prefab.document().value("objects", engine::Json::array());
    if (!objects.is_array() || objects.empty() || !objects[0].is_object()) return false;
    for (const auto& component : objects[0].value("components", engine::Json::array())) {
        if (!component.is_object() || !component.contains("type") || !component["type"].is_string()) continue;
        // A type name that is not registered gives null, so the component is skipped and the
        // search goes on.
        const engine::TypeInfo* type = engine::TypeRegistry::Global().Find(component["type"].get<std::string>());
        if (type && type->Is(wanted.name)) return true;
    }
    return false;
}

}  // namespace

void MenuManager::Describe(engine::TypeBuilder<MenuManager>& t) { PAGELUME_FIELDS(t, menuList); }

std::string MenuManager::TypeName(std::type_index type) {
    const engine::TypeInfo* info = engine::TypeRegistry::Global().Find(type);
    return info ? info->name : type.name();
}

// List order decides between several matching templates. An unregistered type and an unset list
// end in the same error as a missing template.
std::shared_ptr<engine::Template> MenuManager::FindPrefab(std::type_index type) const {
    const engine::TypeInfo* wanted = engine::TypeRegistry::Global().Find(type);
    if (wanted && menuList)
        for (const auto& prefab : menuList->menus)
            if (prefab && CarriesType(*prefab, *wanted)) return prefab;
    engine::LogError("Prefab not found for type " + TypeName(type));
    return nullptr;
}

Menu<void>* MenuManager::top() const { return menuStack.empty() ? nullptr : menuStack.back().alive(); }

// The null test matters because a dead entry also yields null, and would otherwise count as a
// match for a null screen.
bool MenuManager::IsOnStack(const Menu<void>* menu) const {
    for (const auto& entry : menuStack)
        if (menu && entry.alive() == menu) return true;
    return false;
}

void MenuManager::DropDestroyedMenus() {
    std::erase_if(menuStack, [](const engine::Ref<Menu<void>>& m) { return !m.alive(); });
}

void MenuManager::OpenMenu(Menu<void>* instance) {
    if (!instance) return;
    DropDestroyedMenus();
    if (!menuStack.empty()) {
        // Hides from the top down and stops after the first screen that has the flag itself, since
        // that one hid those below it when it opened. With A (set) and B (clear) on the stack,
        // opening C (set) hides B, then A, and stops.
        if (instance->disableMenusUnderneath)
            for (auto it = menuStack.rbegin(); it != menuStack.rend(); ++it) {
                (*it)->sceneObject().SetActive(false);
                if ((*it)->disableMenusUnderneath) break;
            }
        engine::Canvas* below = menuStack.back()->canvas();
        engine::Canvas* mine = instance->canvas();
        if (below && mine)
            mine->sortingOrder = below->sortingOrder + 1;
        else
            engine::LogWarning(TypeName(typeid(*instance)) + ": a screen and the one below it need a Canvas each");
    }
    // Opened again while on the stack, the walk above hid it: it is the top, so it shows.
    instance->sceneObject().SetActive(true);
    // The push comes last, so that back() above still means the screen underneath.
    menuStack.emplace_back(instance);
}

void MenuManager::CloseMenu(Menu<void>* menu) {
    DropDestroyedMenus();
    // typeid on the dereferenced pointer gives the concrete screen type, so the messages name the
    // real screen and not the base.
    const std::string type = menu ? TypeName(typeid(*menu)) : std::string("(none)");
    if (menuStack.empty()) {
        engine::LogError(type + " cannot be closed because menu stack is empty");
        return;
    }
    if (menuStack.back().get() != menu) {
        engine::LogError(type + " cannot be closed because it is not on top of stack");
        return;
    }
    CloseTopMenu();
}

void MenuManager::CloseTopMenu() {
    DropDestroyedMenus();
    if (menuStack.empty()) {
        engine::LogError("the top menu cannot be closed because menu stack is empty");
        return;
    }
    // The pointer is taken before the pop because the entry holding it goes away, and the flag and
    // the object are still needed.
    Menu<void>* closed = menuStack.back().get();
    menuStack.pop_back();
    if (closed->destroyWhenClosed)
        engine::Destroy(&closed->sceneObject());
    else
        closed->sceneObject().SetActive(false);
    // Needed a second time: a screen that was pushed twice may have just been destroyed while its
    // other entry remains, and the walk below dereferences what it finds.
    DropDestroyedMenus();
    // Reverses the walk in OpenMenu: with A (set) and B (clear) left, B is shown, then A, and
    // anything under A stays hidden.
    for (auto it = menuStack.rbegin(); it != menuStack.rend(); ++it) {
        (*it)->sceneObject().SetActive(true);
        if ((*it)->disableMenusUnderneath) break;
    }
}

void MenuManager::Awake() {
    Instance = this;
    if (!menuList) menuList = MenuSystem::MenuList::BuiltIn();
    BackgroundPanel::Show();
}

void MenuManager::Update() {
    if (!engine::Input::GetKeyDown(engine::KeyCode::Escape)) return;
    DropDestroyedMenus();
    if (Menu<void>* screen = top()) screen->OnBackPressed();
}

// The comparison keeps an old manager from clearing the pointer after a newer one has taken it
// over.
void MenuManager::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}
