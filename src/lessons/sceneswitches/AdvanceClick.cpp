/*
 * Finds the tapped name's position and switches both lists from it to the next.
 */
#include "lessons/sceneswitches/AdvanceClick.h"

#include <algorithm>

void AdvanceClick::OnTapped(engine::SceneObject& hit) {
    const auto found = std::find(names_.begin(), names_.end(), hit.name);
    if (found == names_.end()) return;
    const auto k = static_cast<std::size_t>(found - names_.begin());
    // With three names, k = 2 wraps to 0.
    const std::size_t next = (k + 1) % names_.size();
    for (auto* list : {&boxes, &scenes}) {
        // scenes may be empty, so each list is checked separately.
        if (k < list->size()) ObjectSwitch::SetShown((*list)[k], false);
        if (next < list->size()) ObjectSwitch::SetShown((*list)[next], true);
    }
}
