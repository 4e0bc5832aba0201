#pragma once
// A capture zone around the frog's mouth: while a fly stays inside it, the frog
// game is told which trigger eats from here (the front zone's is "EatFront").
#include <string>

#include "lessons/minigames/ARFrogEatController.h"

class CaptureRange final : public engine::Behaviour {
public:
    engine::Ref<ARFrogEatController> TouchScript;
    std::string dirAni = "EatFront";

    void OnTriggerStay(engine::Collider& other) override;
    static void Describe(engine::TypeBuilder<CaptureRange>& t) { PAGELUME_FIELDS(t, TouchScript, dirAni); }
};
