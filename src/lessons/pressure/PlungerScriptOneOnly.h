#pragma once
// The plunger alone: it moves within -1.6..0 while a button is held and never
// moves molecules.
#include "lessons/pressure/PlungerScript.h"

class PlungerScriptOneOnly final : public PlungerScript {
public:
    PlungerScriptOneOnly() : PlungerScript(-1.6f, false) {}
    static void Describe(engine::TypeBuilder<PlungerScriptOneOnly>& t) { DescribePlunger(t); }
};
