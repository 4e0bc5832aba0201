#pragma once
// Three pictures of the continents drifting apart in turn: each tap on "Stockfile" shows the next.
#include "lessons/sceneswitches/StockPileCycle.h"

class ChangeConteninentalDriftTheory final : public StockPileCycle {
public:
    ChangeConteninentalDriftTheory() : StockPileCycle("Stockfile") {}
    static void Describe(engine::TypeBuilder<ChangeConteninentalDriftTheory>& t) { DescribePile(t); }
};
