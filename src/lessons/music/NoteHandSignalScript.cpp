/*
 * Marks the chosen button and swaps the hand sign shown. Listeners added in Start record the
 * pressed button in pressed_, and ShowHandSignal repaints the panel from that record. The record
 * has to be set before ShowHandSignal runs for the same press, or the earlier button stays marked.
 */
#include "lessons/music/NoteHandSignalScript.h"

#include "platform/engine/SceneObject.h"
#include "platform/engine/Transform.h"
#include "platform/engine/render/Camera.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/Graphic.h"

namespace {

// Falls back to the graphic on the button's own object; null when there is neither.
engine::Graphic* FaceOf(engine::Button& button) {
    return button.targetGraphic ? button.targetGraphic.get() : button.sceneObject().GetComponent<engine::Graphic>();
}

}  // namespace

void NoteHandSignalScript::Start() {
    if (auto* canvas = sceneObject().GetComponentInParent<engine::Canvas>()) canvas->worldCamera = engine::Camera::main();
    if (!btnPanel) return;
    // The listener holds a reference it can test, not a bare this, as a button may outlive the
    // script.
    engine::Ref<NoteHandSignalScript> self(this);
    for (engine::Button* button : btnPanel->GetComponentsInChildren<engine::Button>())
        button->onPress.AddListener([self, pressed = engine::Ref<engine::Button>(button)] {
            if (NoteHandSignalScript* script = self.alive()) script->pressed_ = pressed;
        });
}

void NoteHandSignalScript::ShowHandSignal(engine::SceneObject* obj) {
    PaintButtons();
    for (engine::Transform* child : transform().children())
        if (child->sceneObject().activeSelf()) child->sceneObject().SetActive(false);
    // Comes after the loop, which also hides obj when it was already showing.
    if (obj) obj->SetActive(true);
}

void NoteHandSignalScript::PaintButtons() {
    if (!btnPanel) return;
    for (engine::Button* button : btnPanel->GetComponentsInChildren<engine::Button>())
        if (engine::Graphic* face = FaceOf(*button))
            face->color = button == pressed_.alive() ? focusedButtonColor : engine::Color::White();
}
