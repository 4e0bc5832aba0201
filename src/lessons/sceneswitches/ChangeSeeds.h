#pragma once
// Three pictures of seeds in turn: each tap on "Stockfile" shows the next.
#include "lessons/sceneswitches/StockPileCycle.h"

class ChangeSeeds final : public StockPileCycle {
public:
    ChangeSeeds() : StockPileCycle("Stockfile") {}
    static void Describe(engine::TypeBuilder<ChangeSeeds>& t) { DescribePile(t); }
};
