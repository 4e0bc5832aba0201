#pragma once
// A toggle: a click flips its on flag; the check-mark graphic is shown while it
// is on, and every change runs the value-changed callbacks with the new value.
#include "platform/engine/CallbackList.h"
#include "platform/engine/ui/Selectable.h"

namespace engine {

class Toggle final : public Selectable, public IPointerClickHandler {
public:
    static void Describe(TypeBuilder<Toggle>& t);

    /// The check mark (enabled exactly while the toggle is on).
    Ref<Graphic> graphic;
    CallbackList<bool> onValueChanged;

    bool isOn() const { return isOn_; }
    /// Sets the flag; a change runs onValueChanged.
    void SetIsOn(bool value);
    void SetIsOnWithoutNotify(bool value);

    void OnPointerClick(PointerEventData& eventData) override;
    void Awake() override;

private:
    void ShowGraphic();
    bool isOn_ = true;
};

}  // namespace engine
