#pragma once
// The about panel: the app version, the content bundle code and the switch of
// the menus' pointer trail.
#include "platform/engine/ui/Text.h"
#include "platform/engine/ui/Toggle.h"
#include "ui/SimpleMenu.h"

class AboutPanel final : public SimpleMenu<AboutPanel> {
public:
    static void Describe(engine::TypeBuilder<AboutPanel>& t);

    /// Editor-set: "Version: " and the app's version.
    engine::Ref<engine::Text> appVersion;
    /// Editor-set: "Bundle Code: " and the content bundle code.
    engine::Ref<engine::Text> bundleVersionCode;
    /// Editor-set: mirrors the setting disablePointerTrailFx.
    engine::Ref<engine::Toggle> disablePointerFxToggle;

    /// Refreshes the labels and the toggle each time the panel shows.
    void OnEnable() override;
    /// Bound to the toggle: stores the setting, which saves the settings file at once.
    void OnToggleValueChanged(bool value);
};
