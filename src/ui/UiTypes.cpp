/*
 * Makes the UI's component types known to the engine by name and adds a loader for menu list
 * assets. The types go into the registry passed in, while the loader goes into the global
 * AssetLoaders, so its effect reaches beyond that registry.
 */
#include "ui/UiTypes.h"

#include "platform/engine/assets/AssetLoaders.h"
#include "ui/MenuList.h"

#include "platform/engine/TypeBuilder.h"
#include "ui/AboutPanel.h"
#include "ui/BackgroundPanel.h"
#include "ui/BookButtonInfo.h"
#include "ui/BookInfoView.h"
#include "ui/CategoryButton.h"
#include "ui/MenuParticleEffects.h"
#include "ui/MenuManager.h"
#include "ui/MessageBoxPanel.h"
#include "ui/SearchBook.h"
#include "ui/SeriesBookInfo.h"
#include "ui/ShelfMenu.h"
#include "ui/SplashScreen.h"

void RegisterUiTypes(engine::TypeRegistry& registry) {
    // Menu lists are built-in resources: a list names the templates beside it.
    engine::AssetLoaders::Global().Register("MenuList", [](const engine::AssetFile& file) {
        // Only the path is passed on; the list comes back as a shared pointer to the base Asset
        // type.
        return engine::Result<std::shared_ptr<engine::Asset>>::Ok(MenuSystem::MenuList::LoadFromResources(file.path));
    });
    registry.Register<Menu<>>("Menu");  // first: the screens inherit its fields
    // Each string below is the same as its class name. A new component needs its own line here to
    // be registered with the others.
    registry.Register<MenuManager>("MenuManager");
    registry.Register<BackgroundPanel>("BackgroundPanel");
    registry.Register<MessageBoxPanel>("MessageBoxPanel");
    registry.Register<SplashScreen>("SplashScreen");
    registry.Register<AboutPanel>("AboutPanel");
    registry.Register<ShelfMenu>("ShelfMenu");
    registry.Register<BookInfoView>("BookInfoView");
    registry.Register<BookButtonInfo>("BookButtonInfo");
    registry.Register<SearchBook>("SearchBook");
    registry.Register<CategoryButton>("CategoryButton");
    registry.Register<SeriesBookInfo>("SeriesBookInfo");
    registry.Register<MenuParticleEffects>("MenuParticleEffects");
}
