/*
 * Fills the labels and the toggle from application data and settings when the panel is enabled,
 * and passes toggle changes back to the settings.
 */
#include "ui/AboutPanel.h"

#include "core/AppInfoHelper.h"
#include "core/SettingsManager.h"
#include "platform/engine/Application.h"
#include "platform/engine/TypeBuilder.h"

void AboutPanel::Describe(engine::TypeBuilder<AboutPanel>& t) {
    t.Base<Menu<>>();
    PAGELUME_FIELDS(t, appVersion, bundleVersionCode, disablePointerFxToggle);
    PAGELUME_OPERATIONS(t, OnToggleValueChanged);
}

// Each control is tested on its own, so a panel that lacks one of them still fills the others.
void AboutPanel::OnEnable() {
    if (engine::Text* label = appVersion.alive()) label->text = "Version: " + engine::Application::version();
    if (engine::Text* label = bundleVersionCode.alive()) label->text = "Bundle Code: " + AppInfoHelper::bundleVersionCode;
    // Without notifying: showing the stored value is no change of it.
    if (engine::Toggle* toggle = disablePointerFxToggle.alive())
        toggle->SetIsOnWithoutNotify(SettingsManager::disablePointerTrailFx());
}

void AboutPanel::OnToggleValueChanged(bool value) { SettingsManager::SetDisablePointerTrailFx(value); }
