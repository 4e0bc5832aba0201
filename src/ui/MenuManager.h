#pragma once
// The owner of the screen stack: makes screens from the templates of its menu
// list, shows the top one above the one it was opened over (canvas sorting
// orders), hides the ones underneath when the new screen asks for it, and hands
// the back key to the screen on top. Screens open and close through their own
// type (Menu<T>::Open / Close); nothing else calls OpenMenu or CloseMenu.
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Template.h"
#include "ui/MenuList.h"

namespace engine {
template <class T>
class TypeBuilder;
}

template <class T>
class Menu;
template <>
class Menu<void>;

class MenuManager final : public engine::Behaviour {
public:
    static void Describe(engine::TypeBuilder<MenuManager>& t);

    /// Set when the component is created, cleared when it is destroyed.
    static inline MenuManager* Instance = nullptr;

    /// Editor-set template list; the built-in one (resources/menus) when not set.
    std::shared_ptr<MenuSystem::MenuList> menuList;
    /// The open screens, the bottom first; back() is the top.
    std::vector<engine::Ref<Menu<void>>> menuStack;

    /// Makes the screen of type T from its template, under this object (the
    /// copy's creation sets Menu<T>::Instance).
    template <class T>
    void CreateInstance() {
        if (auto prefab = GetPrefab<T>()) engine::Instantiate(*prefab, &transform());
    }
    /// The first template of menuList whose menu component is a T; none, with the
    /// error "Prefab not found for type T", when there is none.
    template <class T>
    std::shared_ptr<engine::Template> GetPrefab() const {
        return FindPrefab(typeid(T));
    }
    /// Puts an active screen on top (pushing it again when it is already on the stack).
    void OpenMenu(Menu<void>* instance);
    /// Closes the screen when it is the top; otherwise logs why not and changes nothing.
    void CloseMenu(Menu<void>* menu);
    /// Closes whatever is on top.
    void CloseTopMenu();
    /// The screen on top, or null.
    Menu<void>* top() const;
    /// True while the screen has an entry on the stack.
    bool IsOnStack(const Menu<void>* menu) const;

    /// The registered name of a type, for messages.
    static std::string TypeName(std::type_index type);

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    std::shared_ptr<engine::Template> FindPrefab(std::type_index type) const;
    /// Forgets entries whose screen was destroyed (they can no longer be shown).
    void DropDestroyedMenus();
};
