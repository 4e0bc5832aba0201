/*
 * Steps a counter through a pile's children; the counter holds the child the next tap will show,
 * not the one showing.
 */
#include "lessons/sceneswitches/StockPileCycle.h"

#include "platform/engine/Transform.h"

void StockPileCycle::Start() {
    counter = 0;
    ShowChild(counter);
    counter = 1;
}

void StockPileCycle::OnTapped(engine::SceneObject& hit) {
    // Without a pile ChildCount is 0, so taps stop here.
    if (hit.name != hitName_ || counter >= ChildCount()) return;
    ShowChild(counter);
    // With three children the taps show 1, 2, 0, 1.
    counter = (counter + 1) % 3;
}

void StockPileCycle::ShowChild(int index) {
    engine::SceneObject* pile = stockPile.get();
    if (!pile) return;
    const auto& children = pile->transform().children();
    for (std::size_t i = 0; i < children.size() && i < 3; ++i) children[i]->sceneObject().SetActive(static_cast<int>(i) == index);
}

int StockPileCycle::ChildCount() const {
    engine::SceneObject* pile = stockPile.get();
    return pile ? static_cast<int>(pile->transform().children().size()) : 0;
}
