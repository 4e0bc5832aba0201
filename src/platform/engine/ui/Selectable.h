#pragma once
// Base of the controls a pointer uses (button, toggle, slider, scroll bar, input
// field): the interactable flag, the pressed state, and the tint of the target
// graphic for the normal, pressed and disabled states.
#include "platform/engine/Behaviour.h"
#include "platform/engine/Ref.h"
#include "platform/engine/ui/ColorBlock.h"
#include "platform/engine/ui/EventHandlers.h"
#include "platform/engine/ui/Graphic.h"

namespace engine {

template <class T>
class TypeBuilder;

class Selectable : public Behaviour, public IPointerDownHandler, public IPointerUpHandler {
public:
    static void Describe(TypeBuilder<Selectable>& t);

    /// Editor-set; the control also needs its canvas groups to be interactable.
    bool interactable = true;
    /// The graphic tinted by the control's state (the graphic on its own object when not set).
    Ref<Graphic> targetGraphic;
    ColorBlock colors;

    /// Its own flag and every canvas group above it allow use.
    bool IsInteractable() const;
    /// A pointer went down on it and has not gone up.
    bool IsPressed() const { return pressed_; }

    void OnPointerDown(PointerEventData& eventData) override;
    void OnPointerUp(PointerEventData& eventData) override;
    void Awake() override;
    void OnDisable() override;
    void LateUpdate() override;

private:
    bool pressed_ = false;
};

}  // namespace engine
