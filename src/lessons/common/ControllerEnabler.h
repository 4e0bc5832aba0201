#pragma once
// A controller enabler: the controller of a lesson page runs exactly while the
// enabler's object is active. When created it takes the controller from its own
// object (or from a touch-area object); enabling and disabling it enables and
// disables the controller, whatever the controller's own saved flag was.
// ControllerLoader<"ARMoonController"> is a plain enabler; the ones with extra
// steps derive from ControllerEnabler and add them.
#include <algorithm>
#include <cstddef>
#include <string>
#include <string_view>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Ref.h"
#include "platform/engine/TypeBuilder.h"

/// A text usable as a template argument (a type's or a field's name).
template <std::size_t N>
struct FixedName {
    char text[N];
    constexpr FixedName(const char (&name)[N]) { std::copy_n(name, N, text); }
    constexpr std::string_view view() const { return {text, N - 1}; }
};

class ControllerEnabler : public engine::Behaviour {
public:
    /// The controller it switches (editor-set in a few; found when created otherwise).
    engine::Ref<engine::Behaviour> controller;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

protected:
    explicit ControllerEnabler(std::string_view controllerType) : controllerType_(controllerType) {}
    /// The controller component on an object (by its registered type name), or null.
    engine::Behaviour* ControllerOn(const engine::SceneObject* holder) const;
    /// Enables or disables the controller when there is one.
    void SetControllerEnabled(bool value);
    /// Calls one of the controller's operations by name (a missing one is logged).
    void CallController(std::string_view operation);
    /// Where the controller is taken from when created: its own object by default.
    virtual const engine::SceneObject* ControllerHolder() const { return &sceneObject(); }

private:
    std::string_view controllerType_;
};

/// A plain enabler of the controller type named; its field is named Field.
template <FixedName Controller, FixedName Field = "TouchScript">
class ControllerLoader final : public ControllerEnabler {
public:
    ControllerLoader() : ControllerEnabler(Controller.view()) {}
    static void Describe(engine::TypeBuilder<ControllerLoader>& t) {
        t.Field(std::string(Field.view()), &ControllerLoader::controller);
    }
};
