#include "ui/UiTypes.h"

#include "platform/engine/TypeBuilder.h"
#include "ui/BackgroundPanel.h"
#include "ui/MenuManager.h"
#include "ui/MessageBoxPanel.h"

void RegisterUiTypes(engine::TypeRegistry& registry) {
    registry.Register<Menu<>>("Menu");  // first: the screens inherit its fields
    registry.Register<MenuManager>("MenuManager");
    registry.Register<BackgroundPanel>("BackgroundPanel");
    registry.Register<MessageBoxPanel>("MessageBoxPanel");
}
