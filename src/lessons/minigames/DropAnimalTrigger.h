#pragma once
// A parent animal's trigger: a baby entering it ("childLion", ...) is checked
// against the parent's label; another object passes the answer taken last.
#include <string>

#include "lessons/minigames/ARBabyAnimalsController.h"

class DropAnimalTrigger final : public engine::Behaviour {
public:
    engine::Ref<ARBabyAnimalsController> TouchScript;
    /// This parent: "lion", "horse", "chicken" or "turkey".
    std::string label;
    /// The answer taken from the last baby that entered.
    std::string answer;

    void OnTriggerEnter(engine::Collider& other) override;
    static void Describe(engine::TypeBuilder<DropAnimalTrigger>& t) { PAGELUME_FIELDS(t, TouchScript, label); }
};
