#pragma once
// A button: a click on it while it is interactable runs its click callbacks.
// Buttons held down (a plunger pushed while pressed) also tell when the pointer
// goes down on them and when that press ends: released anywhere, or the button
// disabled meanwhile, so a held action always stops.
#include "platform/engine/CallbackList.h"
#include "platform/engine/ui/Selectable.h"

namespace engine {

class Button final : public Selectable, public IPointerClickHandler {
public:
    static void Describe(TypeBuilder<Button>& t);

    CallbackList<> onClick;
    /// The pointer went down on the button while it was interactable.
    CallbackList<> onPress;
    /// A press that began on the button ended.
    CallbackList<> onRelease;

    void OnPointerClick(PointerEventData& eventData) override;
    void OnPointerDown(PointerEventData& eventData) override;
    void OnPointerUp(PointerEventData& eventData) override;
    void OnDisable() override;
};

}  // namespace engine
