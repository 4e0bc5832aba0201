#pragma once
// The list of screen templates the menu stack makes its screens from (a data
// asset; each template carries one menu component). The first template whose
// menu component is of the requested type wins.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Asset.h"
#include "platform/engine/Template.h"

namespace MenuSystem {

class MenuList final : public engine::Asset {
public:
    std::string_view AssetType() const override { return "MenuList"; }

    std::vector<std::shared_ptr<engine::Template>> menus;

    /// Reads a list document of the built-in resources, {"menus": [name, ...]},
    /// each name being the template document folder/name.json beside it. A
    /// missing or broken list or template is logged and left out.
    static std::shared_ptr<MenuList> LoadFromResources(const std::string& listPath);
    /// The app's own list, "menus/MenuList.json".
    static std::shared_ptr<MenuList> BuiltIn();
};

}  // namespace MenuSystem
