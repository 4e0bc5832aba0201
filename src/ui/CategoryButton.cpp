/*
 * Keeps the tabs under one parent exclusive: a click broadcasts a deselection from the parent,
 * then selects the clicked tab. SetIsClicked changes flag and colours together, so they stay in
 * step.
 */
#include "ui/CategoryButton.h"

#include "platform/engine/Messages.h"
#include "platform/engine/Transform.h"
#include "platform/engine/TypeBuilder.h"
#include "platform/engine/ui/Button.h"

void CategoryButton::Describe(engine::TypeBuilder<CategoryButton>& t) {
    PAGELUME_FIELDS(t, btnLabel);
    // ChangeButtonState is also named as a string in the broadcast below, so both must be renamed
    // together.
    PAGELUME_OPERATIONS(t, ToggleButton, ChangeButtonState);
}

void CategoryButton::Awake() {
    btnBackground = sceneObject().GetComponent<engine::Image>();
    // Gives the tab its unselected colours; the background must be fetched first to be coloured.
    SetIsClicked(false);
    if (auto* button = sceneObject().GetComponent<engine::Button>()) {
        engine::Ref<CategoryButton> self(this);
        button->onClick.AddListener([self] {
            if (CategoryButton* tab = self.alive()) tab->ToggleButton(nullptr);
        });
    }
}

void CategoryButton::SetIsClicked(bool value) {
    isClicked_ = value;
    if (engine::Image* background = btnBackground.alive())
        background->color = value ? engine::Color::FromRgba8(255, 255, 255, 5) : engine::Color::FromRgba8(0, 137, 207, 153);
    if (engine::Text* label = btnLabel.alive()) label->color = value ? engine::Color::FromRgba8(0, 137, 207, 255) : engine::Color::White();
}

void CategoryButton::ToggleButton(engine::SceneObject*) {
    if (isClicked_) return;
    // The broadcast starts at the parent and can reach this tab too, so selecting it has to come
    // last.
    if (engine::Transform* parent = transform().parent())
        engine::BroadcastMessage(parent->sceneObject(), "ChangeButtonState", false);
    SetIsClicked(true);
}

void CategoryButton::ChangeButtonState(bool newClickedState) { SetIsClicked(newClickedState); }
