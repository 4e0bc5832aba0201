/*
 * Ties a controller's enabled flag to this component's own: Awake finds the controller, then
 * OnEnable and OnDisable switch it.
 */
#include "lessons/common/ControllerEnabler.h"

#include "platform/engine/Log.h"
#include "platform/engine/Messages.h"
#include "platform/engine/SceneObject.h"

void ControllerEnabler::Awake() {
    // A controller set in the editor wins over the lookup.
    if (!controller) controller = ControllerOn(ControllerHolder());
}

void ControllerEnabler::OnEnable() { SetControllerEnabled(true); }

void ControllerEnabler::OnDisable() { SetControllerEnabled(false); }

engine::Behaviour* ControllerEnabler::ControllerOn(const engine::SceneObject* holder) const {
    if (!holder) return nullptr;
    // Gives null when the component found is not a Behaviour, as only those can be enabled; later
    // calls then do nothing.
    return dynamic_cast<engine::Behaviour*>(holder->GetComponent(controllerType_));
}

void ControllerEnabler::SetControllerEnabled(bool value) {
    if (engine::Behaviour* c = controller.get()) c->SetEnabled(value);
}

void ControllerEnabler::CallController(std::string_view operation) {
    engine::Behaviour* c = controller.get();
    if (!c) return;
    // A failed lookup is only logged, so the page carries on.
    if (!engine::InvokeOperation(*c, operation))
        engine::LogError("'" + name() + "': the controller has no operation " + std::string(operation));
}
