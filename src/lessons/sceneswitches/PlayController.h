#pragma once
// Placing pieces in order, the current piece shown.
#include "lessons/sceneswitches/StockPilePlacement.h"

class PlayController final : public StockPilePlacement {
public:
    static void Describe(engine::TypeBuilder<PlayController>& t) { DescribePlacement(t); }

protected:
    void Mark(engine::SceneObject& piece, bool current) override {
        if (current) piece.SetActive(true);
    }
};
