#pragma once
// A previous/next stepper that reveals the objects of a list one by one, keeping
// those already shown, and names the newest one in a text.
#include "toolkit/ItemStepper.h"

class next_prev final : public ItemStepper {
public:
    static void Describe(engine::TypeBuilder<next_prev>& t) { DescribeStepper(t); }

    next_prev() : ItemStepper({.hideNextAt = 14, .showNextAt = 13, .oneAtATime = false, .firstShowsNext = false}) {}

    /// Shows the item and writes its name into ingredients.
    void showItems(int index, const std::vector<engine::Ref<engine::SceneObject>>& list) override;

    void Awake() override { ctr = -1; }
};
