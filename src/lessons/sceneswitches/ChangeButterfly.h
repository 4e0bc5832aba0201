#pragma once
// Three pictures of a butterfly's life stages in turn: each tap on "Stockpile" shows the next.
#include "lessons/sceneswitches/StockPileCycle.h"

class ChangeButterfly final : public StockPileCycle {
public:
    ChangeButterfly() : StockPileCycle("Stockpile") {}
    static void Describe(engine::TypeBuilder<ChangeButterfly>& t) { DescribePile(t); }
};
