#pragma once
// The screens of the app. `Menu<>` is the base of every screen: the two flags
// the stack reads and the back-key action. `Menu<T>` is the base of one screen
// type T: its single live Instance, its canvas group, Open and Close, and the
// hooks a screen may override. (C++ cannot give a class and a class template the
// same name, so the base is the template's `void` form.)
#include <cassert>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Log.h"
#include "platform/engine/Ref.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/ui/CanvasGroup.h"
#include "ui/MenuManager.h"

namespace engine {
class Canvas;
}

template <class T = void>
class Menu;

template <>
class Menu<void> : public engine::Behaviour {
public:
    static void Describe(engine::TypeBuilder<Menu<>>& t);

    /// Editor-set: closing destroys the screen's object (else only deactivates it).
    bool destroyWhenClosed = true;
    /// Editor-set: while open, the screens below are deactivated down to and
    /// including the first one that has this flag set.
    bool disableMenusUnderneath = true;

    /// The back key while this screen is on top.
    virtual void OnBackPressed() = 0;
    /// The canvas on the screen's own object (the stack writes its sorting order).
    engine::Canvas* canvas() const;
};

template <class T>
class Menu : public Menu<> {
public:
    /// The live screen of type T, or null.
    static inline T* Instance = nullptr;
    /// The canvas group on the screen's own object, fetched when it is created.
    engine::Ref<engine::CanvasGroup> canvasGroup;

    /// Shows the screen (made from its template on first use) on top of the stack.
    static void Open();
    /// Asks the stack to close the screen.
    static void Close();

    /// Default back action: close the screen.
    void OnBackPressed() override { Close(); }
    /// The screen's own way of fading itself in or out without leaving the stack.
    virtual void ChangeCanvasGroupState(bool isOpen) {}
    /// One-time setup, run once when the screen is created.
    virtual void InitializedDefaults() {}

    void Awake() override {
        Instance = dynamic_cast<T*>(this);
        assert(Instance && "a Menu<T> must be a T");
        canvasGroup = this->sceneObject().template GetComponent<engine::CanvasGroup>();
        InitializedDefaults();
    }
    void OnDestroy() override {
        if (Instance == this) Instance = nullptr;
    }

protected:
    /// Instance unless it is being destroyed (a screen closed earlier this frame).
    static T* LiveInstance() { return Instance && !Instance->IsDestroying() ? Instance : nullptr; }
};

template <class T>
void Menu<T>::Open() {
    MenuManager* manager = MenuManager::Instance;
    if (!manager) {
        engine::LogError("cannot open " + MenuManager::TypeName(typeid(T)) + ": there is no MenuManager");
        return;
    }
    if (T* instance = LiveInstance())
        instance->sceneObject().SetActive(true);
    else
        manager->CreateInstance<T>();
    if (T* instance = LiveInstance()) manager->OpenMenu(instance);
}

template <class T>
void Menu<T>::Close() {
    T* instance = LiveInstance();
    if (!instance) {
        engine::LogError("Trying to close menu " + MenuManager::TypeName(typeid(T)) + " but Instance is null");
        return;
    }
    if (MenuManager* manager = MenuManager::Instance) manager->CloseMenu(instance);
}
