/*
 * Awake prepares the caption's anchors, text and background once; Update then sets its scale and
 * position from the target every frame.
 */
#include "toolkit/TagLabel.h"

#include "platform/engine/Transform.h"
#include "platform/engine/render/Camera.h"

void TagLabel::Describe(engine::TypeBuilder<TagLabel>& t) {
    t.Field("enabled", &TagLabel::enabled);
    PAGELUME_FIELDS(t, target, labelTM, label, sizeMultiplier, toggleBackground);
}

void TagLabel::Awake() {
    rectTransform = sceneObject().GetComponent<engine::RectTransform>();
    if (rectTransform) {
        // With both anchors on the parent's (0, 0) corner, the anchored position is an offset from
        // that corner.
        rectTransform->SetAnchorMin({0, 0});
        rectTransform->SetAnchorMax({0, 0});
        rectTransform->SetPivot({0.5f, 0.5f});
    }
    if (labelTM) labelTM->text = label;
    background = sceneObject().GetComponent<engine::Image>();
    if (background) background->SetEnabled(toggleBackground);
}

void TagLabel::Update() {
    const bool shown = target && target->activeInHierarchy();
    // Hiding by zero scale keeps this object active, so Update goes on running and can show the
    // caption again.
    transform().SetLocalScale(engine::Vector3(shown ? sizeMultiplier : 0));
    engine::Camera* camera = engine::Camera::main();
    if (!target || !camera || !rectTransform) return;
    const engine::Vector3 screen = camera->WorldToScreenPoint(target->transform().position());
    // Screen coordinates are halved: a target at (800, 600) puts the caption at (400, 300).
    rectTransform->SetAnchoredPosition({screen.x / 2, screen.y / 2});
}
