#pragma once
// The screen shown before scanning starts: a reminder the user dismisses with OK
// and can switch off for the rest of the app run.
#include "platform/engine/Ref.h"
#include "platform/engine/SceneObject.h"
#include "ui/Menu.h"

class PreARPanel final : public Menu<PreARPanel> {
public:
    static void Describe(engine::TypeBuilder<PreARPanel>& t);

    /// Editor-set: the reminder with its OK button and toggle.
    engine::Ref<engine::SceneObject> reminderPanel;
    /// When true the reminder is not shown again; kept in memory for this app run only.
    static inline bool isReminderToggleOn = false;

    /// Opens the screen, with the reminder unless it was switched off.
    static void Show();
    /// Closes the screen.
    static void Hide();
    /// Whether the reminder itself is active.
    static bool IsReminderPanelOpen();

    /// Bound to the OK button: puts the reminder away.
    void OnOKBtnPressed();
    /// Bound to the toggle: whether the reminder is skipped from now on.
    void OnReminderToggle(bool isOn);
    /// The back key does nothing while the reminder screen is on top.
    void OnBackPressed() override {}
};
