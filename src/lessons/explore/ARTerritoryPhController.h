/*
 * Copies the on state of a toggle to the legend with the same index whenever the operation is
 * called.
 */
#pragma once
// The territory map: ToggleLegend(i) shows legend i exactly while toggle i is on.
#include <vector>

#include "lessons/common/ObjectSwitch.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/TypeBuilder.h"
#include "platform/engine/ui/Toggle.h"

class ARTerritoryPhController final : public engine::Behaviour {
public:
    std::vector<engine::Ref<engine::Toggle>> toggleList;
    std::vector<ObjectRef> legendList;

    // The toggle is read, not flipped, so repeating a call is harmless. Negative indexes, indexes
    // past either list and empty toggle entries leave the legends as they are.
    void ToggleLegend(int i) {
        const auto k = static_cast<std::size_t>(i);
        if (i < 0 || k >= toggleList.size() || k >= legendList.size() || !toggleList[k]) return;
        ObjectSwitch::SetShown(legendList[k], toggleList[k]->isOn());
    }
    static void Describe(engine::TypeBuilder<ARTerritoryPhController>& t) {
        PAGELUME_FIELDS(t, toggleList, legendList);
        PAGELUME_OPERATIONS(t, ToggleLegend);
    }
};
