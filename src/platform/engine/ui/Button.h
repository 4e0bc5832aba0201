#pragma once
// A button: a click on it while it is interactable runs its click callbacks.
#include "platform/engine/CallbackList.h"
#include "platform/engine/ui/Selectable.h"

namespace engine {

class Button final : public Selectable, public IPointerClickHandler {
public:
    static void Describe(TypeBuilder<Button>& t);

    CallbackList<> onClick;

    void OnPointerClick(PointerEventData& eventData) override;
};

}  // namespace engine
