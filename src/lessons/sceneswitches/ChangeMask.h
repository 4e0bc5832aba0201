#pragma once
// Three pictures of festival masks in turn: each tap on "Stockpile" shows the next.
#include "lessons/sceneswitches/StockPileCycle.h"

class ChangeMask final : public StockPileCycle {
public:
    ChangeMask() : StockPileCycle("Stockpile") {}
    static void Describe(engine::TypeBuilder<ChangeMask>& t) { DescribePile(t); }
};
