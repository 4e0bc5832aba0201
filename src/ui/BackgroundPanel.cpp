/*
 * Registers only the menu base; this screen describes no fields or operations itself.
 */
#include "ui/BackgroundPanel.h"

#include "platform/engine/TypeBuilder.h"

void BackgroundPanel::Describe(engine::TypeBuilder<BackgroundPanel>& t) { t.Base<Menu<>>(); }
