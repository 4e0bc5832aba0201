/*
 * Turns a country's name into an index and shows the child at that index under each of the three
 * holders. Their children must therefore stand in the order of kCountries: "japan" gives 2, the
 * third child. An unknown name changes nothing.
 */
#include "lessons/explore/ARNativeDressController.h"

#include <algorithm>
#include <array>

#include "platform/engine/Transform.h"

namespace {

/// Hides every child but the one at index.
void ShowChild(const ObjectRef& holder, int index) {
    if (!holder) return;
    engine::Transform& t = holder->transform();
    for (int i = 0; i < t.childCount(); ++i) t.GetChild(i)->sceneObject().SetActive(i == index);
}

}  // namespace

void ARNativeDressController::ToggleParts(const std::string& country) {
    static constexpr std::array<std::string_view, 5> kCountries = {"china", "korea", "japan", "india", "netherlands"};
    const auto found = std::find(kCountries.begin(), kCountries.end(), country);
    if (found == kCountries.end()) return;
    const auto index = static_cast<int>(found - kCountries.begin());
    for (const ObjectRef& holder : {maleHolder, femaleHolder, flagHolder}) ShowChild(holder, index);
    // Both figures go back to the same fixed rotation, so an earlier turn does not carry over to
    // the new dress.
    for (const ObjectRef& figure : {maleHolder, femaleHolder})
        if (figure) figure->transform().SetLocalRotation(engine::Quaternion(1, 0, 0, 0));
}
