/*
 * Turns a tapped name into a set of object indices and applies it to the whole object list.
 */
#include "lessons/sceneswitches/SelectClick.h"

#include <algorithm>

std::vector<SelectClick::Choice> SelectClick::OneEach(const std::vector<std::string>& names) {
    std::vector<Choice> choices;
    for (std::size_t k = 0; k < names.size(); ++k) choices.push_back({names[k], {k}});
    return choices;
}

void SelectClick::OnTapped(engine::SceneObject& hit) {
    const auto choice = std::find_if(choices_.begin(), choices_.end(), [&](const Choice& c) { return c.name == hit.name; });
    // An unknown name leaves the current display untouched.
    if (choice == choices_.end()) return;
    // Visits every object, so one missing from the choice's indices is hidden.
    for (std::size_t i = 0; i < objects.size(); ++i)
        ObjectSwitch::SetShown(objects[i], std::find(choice->shows.begin(), choice->shows.end(), i) != choice->shows.end());
}
