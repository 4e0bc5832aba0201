/*
 * Moves a counter through a list of objects and shows the one it lands on, switching the buttons
 * at counter values set by the rules. Going back hides the current item first.
 */
#include "toolkit/ItemStepper.h"

#include "platform/engine/Log.h"

namespace {
void Show(const engine::Ref<engine::SceneObject>& o, bool shown) {
    if (o) o->SetActive(shown);
}
}  // namespace

void ItemStepper::nextItem() {
    // The cast keeps the comparison signed: an empty list gives -1 < -1, which is false, so the
    // counter stays at -1.
    if (ctr < static_cast<int>(items.size()) - 1) {
        ++ctr;
        if (ctr == 1) Show(prevbtn, true);
        if (ctr == rules_.hideNextAt) Show(nextbtn, false);
    } else {
        engine::Log("ERROR no more items to show");
    }
    showItems(ctr, items);
    // At the first item this asks for index -1, which hideItems ignores.
    if (rules_.oneAtATime && ctr >= 0) hideItems(ctr - 1, items);
}

void ItemStepper::prevItem() {
    if (ctr > 0) {
        hideItems(ctr, items);
        --ctr;
        showItems(ctr, items);
    }
    if (ctr == 0) {
        Show(prevbtn, false);
        if (rules_.firstShowsNext) Show(nextbtn, true);
    }
    if (ctr == rules_.showNextAt)
        Show(nextbtn, true);
    else
        engine::Log("ERROR no more items to show");
}

void ItemStepper::showItems(int index, const std::vector<engine::Ref<engine::SceneObject>>& list) {
    if (index >= 0 && index < static_cast<int>(list.size())) Show(list[index], true);
}

void ItemStepper::hideItems(int index, const std::vector<engine::Ref<engine::SceneObject>>& list) {
    if (index >= 0 && index < static_cast<int>(list.size())) Show(list[index], false);
}
