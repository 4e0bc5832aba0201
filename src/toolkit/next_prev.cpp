/*
 * Lets the base class show the item, then copies the newest object's name into the caption.
 */
#include "toolkit/next_prev.h"

void next_prev::showItems(int index, const std::vector<engine::Ref<engine::SceneObject>>& list) {
    if (index < 0 || index >= static_cast<int>(list.size())) return;
    ItemStepper::showItems(index, list);
    if (ingredients && list[index]) ingredients->text = list[index]->name;
}
