#pragma once
// The frog's tongue: a fly touching it is eaten.
#include "lessons/minigames/ARFrogEatController.h"

class EatFly final : public engine::Behaviour {
public:
    engine::Ref<ARFrogEatController> TouchScript;

    void OnTriggerEnter(engine::Collider& other) override;
    static void Describe(engine::TypeBuilder<EatFly>& t) { PAGELUME_FIELDS(t, TouchScript); }
};
