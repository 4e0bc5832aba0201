/*
 * Stops and clears all highlights before choosing the page's own, so no particles linger from the
 * page before.
 */
#include "lessons/readers/WorldReligions_P47_Script.h"

void WorldReligions_P47_Script::ShowPageExtras() {
    for (const auto& highlight : wearList)
        if (highlight) highlight->Stop(), highlight->Clear();
    if (index == 0) {
        ShowPageModel(-1);
        for (const auto& highlight : wearList)
            if (highlight) highlight->Play();
        return;
    }
    // Page index 1 is garment 0; index 0 has already returned.
    const auto garment = static_cast<std::size_t>(index - 1);
    ShowPageModel(static_cast<int>(garment));
    if (garment < wearList.size() && wearList[garment]) wearList[garment]->Play();
}
