#pragma once
// The leaf pile's trigger: a leaf entering it flags the pile for the sweeping game.
#include "lessons/minigames/ARSweepLeafController.h"

class DropLeafTrigger final : public engine::Behaviour {
public:
    engine::Ref<ARSweepLeafController> TouchScript;

    void OnTriggerEnter(engine::Collider&) override {
        if (TouchScript) TouchScript->SetPileFlag();
    }
    static void Describe(engine::TypeBuilder<DropLeafTrigger>& t) { PAGELUME_FIELDS(t, TouchScript); }
};
