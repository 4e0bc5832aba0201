#pragma once
// The hand signs of the scale's notes: a note's button shows its hand sign in
// place of the one before and stands out among the buttons.
#include "platform/engine/Behaviour.h"
#include "platform/engine/Color.h"
#include "platform/engine/TypeBuilder.h"
#include "platform/engine/ui/Button.h"

class NoteHandSignalScript final : public engine::Behaviour {
public:
    /// The panel whose buttons choose the hand signs.
    engine::Ref<engine::SceneObject> btnPanel;
    /// The colour of the pressed button (the others are white).
    engine::Color focusedButtonColor = engine::Color::FromRgba8(126, 126, 126, 255);

    void Start() override;
    /// Hides the hand signs shown, shows obj and marks the pressed button.
    void ShowHandSignal(engine::SceneObject* obj);
    static void Describe(engine::TypeBuilder<NoteHandSignalScript>& t) {
        PAGELUME_FIELDS(t, btnPanel, focusedButtonColor);
        PAGELUME_OPERATIONS(t, ShowHandSignal);
    }

private:
    void PaintButtons();

    /// The panel button pressed last: its click calls ShowHandSignal.
    engine::Ref<engine::Button> pressed_;
};
