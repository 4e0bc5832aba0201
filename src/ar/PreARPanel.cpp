/*
 * Opens and closes the screen before scanning and decides whether its reminder appears. The choice
 * is a static flag, so it outlives the panel object.
 */
#include "ar/PreARPanel.h"

#include "platform/engine/TypeBuilder.h"

void PreARPanel::Describe(engine::TypeBuilder<PreARPanel>& t) {
    t.Base<Menu<>>();
    PAGELUME_FIELDS(t, reminderPanel);
    PAGELUME_OPERATIONS(t, OnOKBtnPressed, OnReminderToggle, OnBackPressed);
}

void PreARPanel::Show() {
    Open();
    // Asked for only after Open, and set either way, so a reminder put away with OK returns on the
    // next Show unless the toggle is on.
    if (PreARPanel* panel = LiveInstance())
        if (engine::SceneObject* reminder = panel->reminderPanel.alive()) reminder->SetActive(!isReminderToggleOn);
}

void PreARPanel::Hide() { Close(); }

bool PreARPanel::IsReminderPanelOpen() {
    PreARPanel* panel = LiveInstance();
    engine::SceneObject* reminder = panel ? panel->reminderPanel.alive() : nullptr;
    return reminder && reminder->activeSelf();
}

void PreARPanel::OnOKBtnPressed() {
    if (engine::SceneObject* reminder = reminderPanel.alive()) reminder->SetActive(false);
}

// Takes effect at the next Show; a reminder already visible stays until OK.
void PreARPanel::OnReminderToggle(bool isOn) { isReminderToggleOn = isOn; }
